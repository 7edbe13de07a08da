/*
 * Builds a complete garage scene in code and runs it frame by frame in a headless engine, so menu
 * tests can click, drag and press keys without assets. The constructor registers the scenes and
 * makes the vehicle materials; BuildGarage then runs on each load of "CarMenu" and refills the
 * widget references that tests use. Tests normally start with OpenGarage or one of the To...
 * walks, since the controller does not exist before that. Materials and the active profile outlive
 * a scene load, while the widgets and the controller are built anew.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/GameModeUnlockPop.h"
#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/Korvani_UpgradePageHandler.h"
#include "menus/LevelData.h"
#include "menus/ObjectRotate.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "services/AdManager.h"
#include "tests/support/ButtonSoundProbe.h"
#include "vehicles/SoundManager.h"

// A small garage scene "CarMenu": three vehicles, two paints and one rim, 30 levels racing the
// empty scene "TestRace", the three pages, every widget of the controller, and buttons bound the
// way a scene binds them. Frames run through a headless engine, so the back key and a quit are
// real.
class MenuFixture : public ::testing::Test {
public:  // the test bodies and their tables of cases reach everything
    using Menu = Korvani_MenuManager;
    using State = Korvani_MenuManager::State;
    using RaceType = Korvani_MenuManager::RaceType;

    // The IDs differ from the list positions 0 and 1 of the paints and 0 of the rim, so code that
    // mixes up the two fails a test.
    static constexpr int kPaintA = 7, kPaintB = 8, kRim = 3;  // offer IDs (not list positions)

    MenuFixture() {
        // Registers a builder that runs at each load rather than a finished scene, so opening the
        // garage twice gives two fresh sets of objects.
        engine.runtime().scenes().Register("CarMenu", [this](Scene& s) { BuildGarage(s); });
        engine.runtime().scenes().Register("MainMenu", [](Scene&) {});
        engine.runtime().scenes().Register("TestRace", [](Scene&) {});
        // Made once per fixture, not per load: a paint put on a material is still there when the
        // garage opens again. The texture names let a test recognise the factory look without
        // keeping a pointer to it.
        for (int v = 0; v < 3; ++v) {
            bodies.push_back(std::make_shared<Material>());
            rimMaterials.push_back(std::make_shared<Material>());
            bodies.back()->mainTexture = Tex("factory body " + std::to_string(v));
            rimMaterials.back()->mainTexture = Tex("factory rim " + std::to_string(v));
        }
    }
    // ---- running ----
    void OpenGarage() {
        // An ASSERT leaves just this helper, not the calling test, so a failed load is reported
        // but the test body goes on.
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("CarMenu"));
        Frame();  // start: the game-mode page
    }
    void Frame() { engine.Step(); }
    // Converts to whole frames at 60 per second. Adding 0.5 before the cut rounds to the nearest,
    // so 0.6 s gives 36 frames even if the product falls slightly below 36.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
    }
    // The pointer pressed at one screen point (pixels from the lower left) and released at another,
    // moving there over a few frames.
    void Drag(Vector2 from, Vector2 to, int frames = 4) {
        // The pointer rests at the start point for a frame before the press, so the press is
        // judged there and not at its previous place.
        engine.input().feed().MouseMove(from.x, from.y);
        Frame();
        engine.input().feed().MouseButton(0, true);
        Frame();
        // Steps evenly: from x = 1270 to 10 in 4 frames it visits 955, 640, 325 and 10. With
        // frames at 0 the loop is skipped and the release happens at the start point.
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            engine.input().feed().MouseMove(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
            Frame();
        }
        // Released a frame after the last move, so the pointer already stands at the end point.
        engine.input().feed().MouseButton(0, false);
        Frame();
    }
    // Press and release each get a frame, so calling this twice counts as two separate presses.
    void BackKey() {
        engine.input().feed().KeyDown(KeyCode::Escape);
        Frame();
        engine.input().feed().KeyUp(KeyCode::Escape);
        Frame();
    }
    // An empty profile from here on (for tables of cases in one test).
    void FreshProfile() {
        // Prefs receives a plain pointer, so the store has to be kept here. Earlier stores are
        // kept as well, and the pointer stays valid when the vector grows because it holds the
        // stores through unique_ptr.
        profiles.push_back(KeyValueStore::InMemory());
        Prefs::Use(profiles.back().get());
    }
    std::string ActiveScene() { return engine.runtime().scenes().activeScene().name(); }
    // Looks the controller up at each call, because every load builds another one. The garage has
    // to be open, and a reference kept from before a reload belongs to the old scene.
    Menu& menu() { return *Menu::Instance; }
    // Runs the button's handlers directly but insists that it can be used, so a test cannot pass
    // by clicking something the player would not see. No mouse event is fed, so code that watches
    // for presses does not notice it.
    static void Click(const Ref<Button>& b) {
        ASSERT_TRUE(b) << "no such button";
        ASSERT_TRUE(b->IsInteractable()) << b->name() << " is hidden";
        b->Click();
    }
    // A missing object counts as hidden. The hierarchy is taken into account, so an active widget
    // on a hidden panel is not shown.
    static bool Shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
    // The same test for components, asked of the object they sit on. For a Ref<Object> the plain
    // overload above wins.
    template <class C>
    static bool Shown(const Ref<C>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    // The marker keeps a missing text widget apart from one whose text is empty, which several
    // tests expect.
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }

    // The garage walked to the vehicle page of a mode, and on to its level page.
    void ToVehiclePage(int mode = 0) {
        // Loads the garage anew, so changes made to the widgets or the vehicle list before this
        // call are lost.
        OpenGarage();
        Click(modeButtons[static_cast<size_t>(mode)]);
    }
    void ToLevelPage(int mode = 0) {
        ToVehiclePage(mode);
        // Works on a fresh profile because the page starts on the first vehicle, which is owned
        // and shows the choose button.
        Click(menu().selectVehicleButton);
    }
    void ToCustomize() {
        ToVehiclePage();
        Click(customizeButton);
    }
    // Takes a level number counted from 1; the vector counts from 0.
    LevelData& Card(int level) { return *levelCards[static_cast<size_t>(level - 1)]; }

    // ---- scene pieces the tests look at ----
    Engine engine{std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory()};
    std::vector<std::unique_ptr<KeyValueStore>> profiles;  // made by FreshProfile
    std::vector<std::shared_ptr<Material>> bodies, rimMaterials;  // per vehicle, shared like the race's
    // Filled offer by offer with three vehicles each: the second paint on the third vehicle is
    // entry 1 * 3 + 2 = 5.
    std::vector<std::shared_ptr<Texture>> paintLooks, rimLooks;   // [offer * 3 + vehicle]
    std::vector<Image::Sprite> cardPictures{{11}, {12}, {13}};

    // From here on the references are set by BuildGarage, so they are empty until the first load
    // and are replaced by each later one.
    Ref<SoundManager> sound;
    Ref<AdManager> ads;
    std::vector<Ref<Button>> modeButtons;    // Type 0, 1, 2
    std::vector<Ref<Button>> paintButtons;   // paint A, paint B
    Ref<Button> rimButton;
    Ref<Button> customizeButton, settingsButton, cartBuyButton;
    std::vector<Ref<LevelData>> levelCards;  // level 1 first
    std::vector<Ref<Button>> playButtons;    // per card
    std::vector<Ref<Button>> lockButtons;    // per card: the lock cover
    Ref<Object> trackBuyButtonObject;

    static std::shared_ptr<Texture> Tex(const std::string& name) { return std::make_shared<Texture>(2, 2, name); }

private:
    // A null parent creates the object at the top of the scene.
    Object* Make(Scene& s, const std::string& name, Object* parent) {
        return s.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    Ref<Text> MakeText(Scene& s, const std::string& name, Object* parent) {
        return Make(s, name, parent)->AddComponent<Text>();
    }
    // A null handler is accepted and leaves the button without one; the prompt's two buttons are
    // made this way.
    Ref<Button> MakeButton(Scene& s, const std::string& name, Object* parent, std::function<void()> onClick) {
        Button* b = Make(s, name, parent)->AddComponent<Button>();
        if (onClick) b->onClick.push_back(std::move(onClick));
        return b;
    }

    void BuildGarage(Scene& s) {
        // The builder runs once per load. Without clearing, a second load would append, and
        // modeButtons[0] would still be the button of the previous scene. The vehicle materials
        // are left alone on purpose of keeping what was put on them.
        modeButtons.clear();
        paintButtons.clear();
        levelCards.clear();
        playButtons.clear();
        lockButtons.clear();
        sound = AddButtonSoundProbe(*Make(s, "Sound", nullptr));
        Object* camera = Make(s, "Camera", nullptr);
        camera->SetTag("MainCamera");
        // Ten units in front of the first model, which stands at the origin and so appears in the
        // middle of the screen.
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        ads = Make(s, "Ads", nullptr)->AddComponent<AdManager>();
        Object* root = Make(s, "Menu", nullptr);
        Menu& m = *root->AddComponent<Menu>();
        // Turns a controller method into a button handler. It looks up the instance when clicked
        // instead of holding the controller being built here.
        auto call = [](void (Menu::*op)()) { return [op] { (Menu::Instance.get()->*op)(); }; };

        // panels
        m.mainPanel = Make(s, "MainPanel", root);
        m.vehicleSelectPanel = Make(s, "VehiclePanel", root);
        m.trackSelectPanel = Make(s, "TrackPanel", root);
        m.customizePanel = Make(s, "CustomizePanel", root);
        m.settingsPanel = Make(s, "SettingsPanel", root);
        m.GameModePanel = Make(s, "GameModePanel", root);
        m.loadingPanel = Make(s, "LoadingPanel", root);
        m.promptPanel = Make(s, "PromptPanel", root);
        // The other panels are left active, so it is up to the controller to hide those that do
        // not belong to the first page.
        m.promptPanel->SetActive(false);

        // shared widgets
        m.menuState = MakeText(s, "Title", root);
        m.playerCurrency = MakeText(s, "Coins", root);
        m.itemPrice = MakeText(s, "Price", root);
        // Lock and cart sit on the root because several pages use them; the controller has to
        // switch them itself, as hiding a panel leaves them visible.
        m.locked = Make(s, "Lock", root);
        m.cart = Make(s, "Cart", root);
        settingsButton = MakeButton(s, "SettingsButton", root, call(&Menu::Settings));

        // vehicle page
        Object* vp = m.vehicleSelectPanel.get();
        m.vehicleName = MakeText(s, "VehicleName", vp);
        m.selectVehicleButton = MakeButton(s, "Choose", vp, call(&Menu::ChooseVehicle));
        m.buyVehicleButton = MakeButton(s, "BuyVehicle", vp, call(&Menu::Buy));
        // The page has its own pair of arrows and the root has another. Both pairs call the same
        // methods, so either may be used to browse.
        m.UpgradeNextBtn = MakeButton(s, "Next", vp, call(&Menu::NextArrow));
        m.UpgradePrevBtn = MakeButton(s, "Prev", vp, call(&Menu::PreviousArrow));
        m.upgradeNextArrow = MakeButton(s, "NextArrow", root, call(&Menu::NextArrow));
        m.upgradePrevArrow = MakeButton(s, "PrevArrow", root, call(&Menu::PreviousArrow));
        customizeButton = MakeButton(s, "Paint", vp, call(&Menu::Customize));
        m.speed = Make(s, "SpeedBar", vp)->AddComponent<Image>();
        m.accel = Make(s, "AccelBar", vp)->AddComponent<Image>();
        m.handling = Make(s, "HandlingBar", vp)->AddComponent<Image>();
        m.braking = Make(s, "BrakingBar", vp)->AddComponent<Image>();
        // Starting from empty gives the easing bars a known fill before the first vehicle is
        // shown.
        for (Image* bar : {m.speed.get(), m.accel.get(), m.handling.get(), m.braking.get()}) bar->fillAmount = 0;
        m.speedValue = MakeText(s, "SpeedValue", vp);
        m.accelValue = MakeText(s, "AccelValue", vp);
        m.handlingValue = MakeText(s, "HandlingValue", vp);
        m.brakingValue = MakeText(s, "BrakingValue", vp);

        Object* upgradePage = Make(s, "UpgradePage", vp);
        Korvani_UpgradePageHandler& up = *upgradePage->AddComponent<Korvani_UpgradePageHandler>();
        up._obj = Make(s, "UpgradeBody", upgradePage);
        up.coinsTxt = MakeText(s, "UpgradeCoins", upgradePage);
        m.UpgradeRef = &up;

        // These names tie the parts together: the paint and rim looks below are listed under them,
        // and the profile keys of the tests use them too.
        const char* names[] = {"Auto", "Tuk", "Chhakda"};
        const int prices[] = {0, 25000, 60000};
        // One row per vehicle in the order speed, acceleration, handling, braking, which the
        // assignments below read by position.
        const float stats[3][4] = {{0.5f, 0.4f, 0.85f, 0.3f}, {0.62f, 0.7f, 0.6f, 0.55f}, {0.9f, 0.8f, 0.5f, 0.7f}};
        for (int v = 0; v < 3; ++v) {
            Menu::MenuVehicle mv;
            mv.name = names[v];
            mv.resourceName = std::string(names[v]) + "Rickshaw";
            // Each model in front of the camera, the first at the centre of the screen.
            Object* model = Make(s, std::string("Model") + names[v], nullptr);
            // At 50 units apart and 4 wide, a ray through the middle of the screen meets the first
            // model and not its neighbours.
            model->transform().SetPosition({50.0f * static_cast<float>(v), 0, 0});
            // Gives the pointer something to hit; a press beside the box does not count as a press
            // on the model.
            model->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
            model->AddComponent<ObjectRotate>();
            mv.vehicle = model;
            mv.price = prices[v];
            // Shares the fixture's material instead of copying it, so a preview made by the menu
            // can be read through bodies and rimMaterials.
            mv.vehicleBody = bodies[static_cast<size_t>(v)];
            mv.VehicleRims = rimMaterials[static_cast<size_t>(v)];
            mv.speed = stats[v][0];
            mv.acceleration = stats[v][1];
            mv.handling = stats[v][2];
            mv.braking = stats[v][3];
            m.menuVehicles.push_back(mv);
            // The carousel moves these display objects, which are separate from the models that
            // the pointer turns. They are added in vehicle order because the carousel is addressed
            // by vehicle index.
            up.AllCars.push_back(Ref<Object>(Make(s, std::string("Display") + names[v], upgradePage)));
        }

        // customize page
        Object* cp = m.customizePanel.get();
        m.colorsPanel = Make(s, "Colors", cp);
        m.apply = MakeButton(s, "Apply", cp, call(&Menu::ApplyCustomizationChanges));
        m.buy = MakeButton(s, "BuyCart", cp, call(&Menu::Buy));
        cartBuyButton = m.buy;
        // Cleared for the same reason as the button lists, or the offer * 3 + vehicle index would
        // find the looks of an earlier load.
        paintLooks.clear();
        rimLooks.clear();
        const int paintIds[] = {kPaintA, kPaintB};
        // Paired with the IDs by position: paint A costs 3000 and paint B 500.
        const int paintPrices[] = {3000, 500};
        for (int p = 0; p < 2; ++p) {
            Menu::VisualUpgrade paint;
            paint.name = "Paint" + std::to_string(p);
            paint.ID = paintIds[p];
            paint.price = paintPrices[p];
            paint.priceText = MakeText(s, "PaintPrice" + std::to_string(p), cp);
            for (int v = 0; v < 3; ++v) {
                paintLooks.push_back(Tex("paint " + std::to_string(p) + " on " + names[v]));
                // The menu and paintLooks hold the same texture object, so tests can compare
                // pointers to see which look is on a material.
                paint.visualUpgrade.push_back({names[v], paintLooks.back()});
            }
            m.bodyColors.push_back(paint);
            // A copy for the handler to capture by value, as the array is gone by the time the
            // button is clicked.
            const int id = paintIds[p];
            paintButtons.push_back(MakeButton(s, "PaintButton" + std::to_string(p), cp, [id] { Menu::Instance->SelectColor(id); }));
        }
        Menu::VisualUpgrade rim;
        rim.name = "Spokes";
        rim.ID = kRim;
        // Together with paint A this makes a cart of 4500, the total that the purchase tests rely
        // on.
        rim.price = 1500;
        rim.priceText = MakeText(s, "RimPrice", cp);
        for (int v = 0; v < 3; ++v) {
            rimLooks.push_back(Tex(std::string("spokes on ") + names[v]));
            rim.visualUpgrade.push_back({names[v], rimLooks.back()});
        }
        m.rims.push_back(rim);
        rimButton = MakeButton(s, "RimButton", cp, [] { Menu::Instance->SelectRim(kRim); });

        // prompt
        m.promptTitle = MakeText(s, "PromptTitle", m.promptPanel.get());
        m.promptText = MakeText(s, "PromptText", m.promptPanel.get());
        // Made without handlers here, since what accept does depends on the purchase for which the
        // prompt is opened.
        m.accept = MakeButton(s, "Accept", m.promptPanel.get(), nullptr);
        m.cancel = MakeButton(s, "Cancel", m.promptPanel.get(), nullptr);

        // game-mode page
        Object* gp = m.GameModePanel.get();
        Object* modePage = Make(s, "ModePage", gp);
        Korvani_GameModeSelectionHandler& modes = *modePage->AddComponent<Korvani_GameModeSelectionHandler>();
        modes._obj = Make(s, "ModeBody", modePage);
        modes.TimeTrialLockObj = Make(s, "TimeTrialLock", modePage);
        modes.TimeTrialModeUnlockTxt = Make(s, "TimeTrialHint", modePage);
        modes.EliminationLockObj = Make(s, "EliminationLock", modePage);
        modes.EliminationModeUnlockTxt = Make(s, "EliminationHint", modePage);
        Object* popObject = Make(s, "UnlockPop", modePage);
        GameModeUnlockPop& pop = *popObject->AddComponent<GameModeUnlockPop>();
        pop.PopUp = Make(s, "PopPanel", popObject);
        pop.CloseBtn = MakeButton(s, "PopClose", popObject, [] { GameModeUnlockPop::Instance->Close(); });
        pop.TimeTrialModePop = Make(s, "TimeTrialNews", popObject);
        pop.EliminationModePop = Make(s, "EliminationNews", popObject);
        modes.GameModeUnlockPopRef = &pop;
        m.GameModeRef = &modes;
        // The loop value is captured by copy, so each button passes its own mode number, 0 to 2.
        for (int t = 0; t < 3; ++t)
            modeButtons.push_back(MakeButton(s, "Mode" + std::to_string(t), modePage, [t] { Menu::Instance->GameModeClick(t); }));

        // track panel and level page
        Object* tp = m.trackSelectPanel.get();
        m.trackName = MakeText(s, "TrackName", tp);
        m.trackLength = MakeText(s, "TrackLength", tp);
        m.trackImage = Make(s, "TrackImage", tp)->AddComponent<Image>();
        m.raceType = MakeText(s, "RaceType", tp);
        m.lapCount = MakeText(s, "Laps", tp);
        m.aiCount = MakeText(s, "AiCount", tp);
        m.aiDifficulty = MakeText(s, "AiDifficulty", tp);
        m.bestTime = MakeText(s, "BestTime", tp);
        m.LvlSelectionNextBtn = MakeButton(s, "LevelNext", tp, call(&Menu::NextArrow));
        m.LvlSelectionPrevBtn = MakeButton(s, "LevelPrev", tp, call(&Menu::PreviousArrow));
        // Keeps the object rather than the button, so a test can ask about its visibility
        // directly.
        trackBuyButtonObject = &MakeButton(s, "BuyTrack", tp, call(&Menu::Buy))->gameObject();
        m.loadingBar = Make(s, "LoadingBar", m.loadingPanel.get())->AddComponent<Image>();
        m.loadingBar->fillAmount = 0;

        Object* levelPage = Make(s, "LevelPage", tp);
        Korvani_LvlSelectionHandler& levels = *levelPage->AddComponent<Korvani_LvlSelectionHandler>();
        levels._obj = Make(s, "LevelBody", levelPage);
        levels.Content = Make(s, "Strip", levelPage);
        levels.coinsTxt = MakeText(s, "LevelCoins", levelPage);
        levels.LvlImgs = cardPictures;
        m.LvlSelectionRef = &levels;
        // Picked by level % 3, so level 1 is Medium, level 2 is Hard and level 3 is Easy.
        const Menu::AiDifficulty difficulties[] = {Menu::AiDifficulty::Easy, Menu::AiDifficulty::Medium, Menu::AiDifficulty::Hard};
        for (int level = 1; level <= 30; ++level) {
            Menu::MenuTrack track;
            // The name also serves as the profile key that records the track as bought, so it has
            // to differ from level to level.
            track.name = "Track " + std::to_string(level);
            track.trackLength = "1.5 km";
            track.sceneName = "TestRace";
            // Laps and opponents cycle with different periods: level 1 has 3 laps and 2 opponents,
            // level 3 has 2 laps and 4 opponents, level 4 has 3 laps and 1 opponent.
            track.laps = 2 + level % 3;
            track.aiCount = 1 + level % 4;
            track.aiDifficulty = difficulties[level % 3];
            // Rises with the level, from 1000 for the first to 30000 for the last.
            track.price = 1000 * level;
            m.menuTracks.push_back(track);

            Object* card = Make(s, "Card" + std::to_string(level), levels.Content.get());
            LevelData& data = *card->AddComponent<LevelData>();
            data.LvlNo = level;
            data.RaceTypeTxt = MakeText(s, "Mode", card);
            data.LapsCountTxt = MakeText(s, "Laps", card);
            data.BestTimeTxt = MakeText(s, "Best", card);
            data.RewardValueTxt = MakeText(s, "Reward", card);
            data.LvlTxt = MakeText(s, "Level", card);
            data.LvlImg = Make(s, "Picture", card)->AddComponent<Image>();
            data.DownImg = Make(s, "Down", card)->AddComponent<Image>();
            // Cards, play buttons and locks are added in level order, so level n is found at index
            // n - 1 in each list.
            levels.AllLevels.push_back(Ref<Object>(card));
            levelCards.push_back(&data);
            playButtons.push_back(MakeButton(s, "Play", card, [level] { Menu::Instance->SelectLevel(level); }));
            // The cover is a button of its own, and its object is the card's lock object. Once the
            // lock is hidden, the cover can no longer be clicked.
            Ref<Button> lock = MakeButton(s, "LockCover", card, call(&Menu::LockedLevelSelect));
            data.LockObj = &lock->gameObject();
            lockButtons.push_back(lock);
        }

        // settings panel
        Object* sp = m.settingsPanel.get();
        m.masterVolume = Make(s, "Volume", sp)->AddComponent<Slider>();
        m.graphicLevel = Make(s, "Quality", sp)->AddComponent<Dropdown>();
        // The position in this list is the stored quality level: 0 is "Very Low" and 5 is "Ultra".
        m.graphicLevel->options = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
        m.playerName = Make(s, "Name", sp)->AddComponent<InputField>();
        m.mobileTouchSteer = Make(s, "Touch", sp)->AddComponent<Toggle>();
        m.mobileTiltSteer = Make(s, "Tilt", sp)->AddComponent<Toggle>();
        m.mobileAutoAcceleration = Make(s, "AutoAccel", sp)->AddComponent<Toggle>();
        // The handlers receive the new value for switching off as well as on, which lets the
        // controller keep the chosen steering toggle on. The remaining settings widgets get no
        // handler here.
        m.mobileTouchSteer->onValueChanged.push_back([](bool b) { Menu::Instance->ToggleTouchControl(b); });
        m.mobileTiltSteer->onValueChanged.push_back([](bool b) { Menu::Instance->ToggleTiltControl(b); });
    }
};

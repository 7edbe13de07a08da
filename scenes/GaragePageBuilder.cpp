/*
 * Builds the garage's whole interface on one canvas and wires it to the menu controller. The
 * builders make one part each, store Refs to its panels, texts and buttons in the controller or in
 * the page's handler, and add click callbacks that lead back to them. What is shown is decided
 * elsewhere: the pages start hidden, and blank texts wait to be filled through those Refs. The top
 * bar must come before the vehicle and level pages, which take their coin text from it, and the
 * controller's paint and rim offers must be listed before the customize page is built.
 */
#include "scenes/GaragePageBuilder.h"

#include <string>

#include "content/GarageCatalogue.h"
#include "menus/GameModeUnlockPop.h"
#include "menus/GraphicsQuality.h"
#include "menus/Korvani_GameModeSelectionHandler.h"
#include "menus/Korvani_LoadingPageHandler.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/Korvani_UpgradePageHandler.h"
#include "menus/LevelData.h"
#include "menus/QuickRacePageHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/LoadingTextTicker.h"
#include "common/ScreenLayout.h"
#include "scenes/MenuSprites.h"

namespace {
using L = ScreenLayout;
using Menu = Korvani_MenuManager;

// Runs a controller operation on click, while the controller lives.
void Bind(Button* button, Menu& menu, void (Menu::*operation)()) {
    // The callback keeps a Ref and tests it at each press, because a plain reference would dangle
    // once the controller is destroyed. The member pointer is captured by value, so it is still
    // good after this call returns.
    Ref<Menu> ref = &menu;
    button->onClick.push_back([ref, operation] {
        if (ref) (ref.get()->*operation)();
    });
}
template <class F>
void OnClick(Button* button, Menu& menu, F&& action) {
    // Serves the operations that need an argument. The action is copied into the callback and runs
    // long after the builder has returned, so callers must capture by value, as with [level] or
    // [type], and never refer to a loop variable.
    Ref<Menu> ref = &menu;
    button->onClick.push_back([ref, action] {
        if (ref) action(*ref);
    });
}

// A row of three horizontal bars: the settings button's icon.
void MenuIcon(ScreenLayout& w, Object* button) {
    // Bars 8 high at -16, 0 and 16 leave gaps of 8 between them. They are no raycast targets, so a
    // press on the icon still reaches the button under it.
    for (int i = -1; i <= 1; ++i)
        w.Box("Bar", button, L::kCentre, {0, 16.0f * static_cast<float>(i)}, {48, 8}, Color::white(), 4)->raycastTarget =
            false;
}

// A coin balance in a pill; returns its text.
Text* CoinPill(ScreenLayout& w, Object* parent, const std::string& name) {
    // The last argument is half the height, 36 of 72, which rounds the ends fully. The other pills
    // and tags on these pages keep the same ratio, such as 26 of 52 or 22 of 44.
    Image* pill = w.Box(name, parent, L::kTopRight, {-24, -36}, {230, 72}, {0, 0, 0, 0.55f}, 36);
    w.Coin("Coin", &pill->gameObject(), L::kLeft, {12, 0}, 48);
    return w.Label("Coins", &pill->gameObject(), L::kRight, {-22, 0}, {150, 72}, "0", 32, TextAnchor::MiddleRight);
}

// Hides the object once it is built (pages start as the controller's start shows them).
Object* Hidden(Object* o) {
    // Hands back the same object, so the call can wrap its creation. Just this object is switched
    // off; children added to it later keep their own active state.
    o->SetActive(false);
    return o;
}

// Unlike the pages, the bar is left active once built; within it just the cart starts hidden. It
// sets the controller's menuState, playerCurrency, currencyBalance, itemPrice and cart, and the
// vehicle and level pages read playerCurrency while they are being built.
void BuildTopBar(ScreenLayout& w, Object* canvas, Menu& menu) {
    Object* bar = w.Stretch("TopBar", canvas);
    Button* back = w.MakeButton("BackButton", bar, L::kTopLeft, {24, -24}, {L::kTouch, L::kTouch}, "<", L::kButtonGrey, 48);
    Bind(back, menu, &Menu::Back);
    menu.menuState = w.Label("MenuState", bar, L::kTopCentre, {0, -40}, {420, 64}, "", 40, TextAnchor::MiddleCenter);
    // The coin pill takes 230 from an edge offset of 24, so it ends 254 from the right. Starting
    // the button at 272 leaves 18 between them; widening the pill means moving the button.
    Button* settings =
        w.MakeButton("SettingsButton", bar, L::kTopRight, {-272, -24}, {L::kTouch, L::kTouch}, "", L::kButtonGrey);
    MenuIcon(w, &settings->gameObject());
    Bind(settings, menu, &Menu::Settings);
    menu.playerCurrency = CoinPill(w, bar, "CurrencyPill");
    // Paints, rims and tracks are paid in currency: its balance beside the back button.
    Image* cr = w.Box("CrPill", bar, L::kTopLeft, {140, -36}, {230, 72}, {0, 0, 0, 0.55f}, 36);
    w.Label("Cr", &cr->gameObject(), L::kLeft, {18, 0}, {50, 72}, "Cr", 28, TextAnchor::MiddleLeft, L::kSaffron);
    menu.currencyBalance =
        w.Label("Currency", &cr->gameObject(), L::kRight, {-22, 0}, {150, 72}, "0", 32, TextAnchor::MiddleRight);

    // The price of what the page offers, above its primary button; the cart beside it on the
    // customize page.
    menu.itemPrice = w.Label("ItemPrice", bar, L::kBottomRight, {-24, 136}, {210, 56}, "", 40, TextAnchor::MiddleRight,
                             L::kSaffron);
    // The price label is 210 wide and 24 from the edge, so it ends at 234 and the cart begins 16
    // further left, at 250. The cart is drawn from a basket and two wheels and shown or hidden as
    // one object.
    Object* cart = w.Node("Cart", bar, L::kBottomRight, {-250, 136}, {64, 56});
    w.Box("Basket", cart, L::kTopCentre, {0, -6}, {60, 34}, Color::white(), 6)->raycastTarget = false;
    w.Box("WheelL", cart, L::kBottomLeft, {8, 0}, {16, 16}, Color::white(), 8)->raycastTarget = false;
    w.Box("WheelR", cart, L::kBottomRight, {-8, 0}, {16, 16}, Color::white(), 8)->raycastTarget = false;
    menu.cart = Hidden(cart);
}

// A page: a hidden full-screen panel with the page's handler on it, and the body inside it that
// the handler slides in. The controller remembers both.
template <class Handler>
Handler* Page(ScreenLayout& w, Object* canvas, const char* panelName, const char* bodyName, Ref<Object>& panelSlot,
              Ref<Handler>& handlerSlot) {
    // The handler type is deduced from the slot passed in, so the controller's field alone picks
    // which component goes on the panel. That component must have an _obj member to take the body.
    Object* panel = Hidden(w.Stretch(panelName, canvas));
    auto* page = panel->AddComponent<Handler>();
    // Panel and body are separate so that the page can be switched on and off as a whole while
    // just the body moves. Anything that must stay still during the slide belongs on the panel.
    page->_obj = w.Stretch(bodyName, panel);
    panelSlot = panel;
    handlerSlot = page;
    return page;
}

// ---- game-mode page ----

struct ModeCard {
    const char* name;      // object name
    const char* title;     // as the player knows the mode
    const char* blurb;
    int type;              // GameModeClick's number
    Color color;
    float x;               // reference pixels from the centre
};

void BuildGameModePage(ScreenLayout& w, Object* canvas, Menu& menu) {
    auto* page = Page(w, canvas, "GameModePanel", "GameModeBody", menu.GameModePanel, menu.GameModeRef);
    // Both are needed below: the cards and the quick-race button go on the sliding body, while the
    // unlock pop-up goes on the panel and so does not move with it.
    Object* panel = &page->gameObject();
    Object* body = page->_obj.get();

    // The order on screen is not the order of the numbers: the middle card is type 2 and the right
    // one type 1. Code below must therefore test the type and not the position. Cards 360 wide
    // placed 390 apart leave 30 between them.
    const ModeCard cards[] = {
        {"CircuitMode", "CIRCUIT", "Lap after lap against the town's fastest.", 0, {0.15f, 0.5f, 0.3f}, -390},
        {"TimeTrialMode", "TIME TRIAL", "Beat the clock from checkpoint to checkpoint.", 2, {0.12f, 0.35f, 0.65f}, 0},
        {"EliminationMode", "ELIMINATION", "Last at the end of a lap is out.", 1, {0.6f, 0.18f, 0.15f}, 390},
    };
    for (const ModeCard& c : cards) {
        Button* card = w.MakeButton(c.name, body, L::kCentre, {c.x, -10}, {360, 430}, "", c.color);
        Object* o = &card->gameObject();
        // A road running into the card: the mode's emblem.
        Image* road = w.Box("Road", o, L::kTopCentre, {0, -40}, {120, 190}, {0.2f, 0.2f, 0.22f}, 10);
        road->raycastTarget = false;
        // The dashes start 20, 80 and 140 down and are 34 long, so the last one ends at 174,
        // inside the road's 190.
        for (int d = 0; d < 3; ++d)
            w.Box("Dash", &road->gameObject(), L::kTopCentre, {0, -20.0f - 60.0f * static_cast<float>(d)}, {10, 34},
                  Color::white())->raycastTarget = false;
        w.Label("Title", o, L::kBottomCentre, {0, 130}, {340, 60}, c.title, 40, TextAnchor::MiddleCenter);
        Text* blurb = w.Label("Blurb", o, L::kBottomCentre, {0, 30}, {310, 96}, c.blurb, 24, TextAnchor::UpperCenter);
        blurb->wrap = true;
        blurb->outlineWidth = 0;
        // A copy for the callback, because c refers to an entry of a local array that no longer
        // exists when the card is pressed.
        const int type = c.type;
        OnClick(card, menu, [type](Menu& m) { m.GameModeClick(type); });
        // The circuit card gets neither a cover nor a hint, so its own click is never blocked. The
        // other two have the same click bound above, but it is out of reach while their cover is
        // active.
        if (c.type == 0) continue;

        // The cover over a mode not yet open takes its presses, and a hint says how to open it.
        Button* lock = w.MakeButton(std::string(c.name) + "Lock", o, L::kCentre, {0, 0}, {360, 430}, "", {0, 0, 0, 0.62f});
        w.Padlock("Padlock", &lock->gameObject(), L::kCentre, {0, 40}, 120);
        using ModePage = Korvani_GameModeSelectionHandler;
        // The number in the hint comes from the page handler's own constants, so the text follows
        // when a threshold is changed there.
        const int openAt = c.type == 2 ? ModePage::kCheckpointsOpenAt : ModePage::kKnockoutOpenAt;
        // The hint sits below the card, from 12 to 56 under its lower edge. It is a child of the
        // card and not of the cover, so hiding the cover leaves it showing; that is why the page
        // keeps a separate Ref to each.
        Text* hint = w.Label(std::string(c.name) + "UnlockTxt", o, L::kBottomCentre, {0, -56}, {360, 44},
                             "Open " + std::to_string(openAt) + " levels to unlock", 22, TextAnchor::MiddleCenter,
                             L::kSaffron);
        // A press on the cover goes to the page's handler and not to the controller, so it never
        // starts GameModeClick. The Ref is tested for the same reason as in Bind.
        Ref<Korvani_GameModeSelectionHandler> handler = page;
        lock->onClick.push_back([handler] {
            if (handler) handler->LockedModeClick();
        });
        // Type 0 has left the loop by now, so the else branch means type 1. A further locked mode
        // would need its own branch and slots, or it would overwrite those of elimination.
        if (c.type == 2) {
            page->TimeTrialLockObj = &lock->gameObject();
            page->TimeTrialModeUnlockTxt = &hint->gameObject();
        } else {
            page->EliminationLockObj = &lock->gameObject();
            page->EliminationModeUnlockTxt = &hint->gameObject();
        }
    }

    // Any open track under any race type, with the player's own laps, racers and difficulty.
    Button* quick = w.MakeButton("QuickRaceButton", body, L::kBottomLeft, {24, 24}, {300, L::kTouch}, "QUICK RACE",
                                 L::kSaffron, 34);
    Bind(quick, menu, &Menu::QuickRaceClick);

    // The pop-up announcing a mode that just opened.
    Object* popRoot = Hidden(w.Stretch("GameModeUnlockPop", panel));
    // The shade covers the whole page because it is on the stretched root, while the box with the
    // news is a smaller child of it.
    popRoot->AddComponent<Image>()->color = L::kShade;
    auto* pop = popRoot->AddComponent<GameModeUnlockPop>();
    Image* popPanel = w.Panel("PopUp", popRoot, L::kCentre, {0, 0}, {640, 380});
    Object* popBody = &popPanel->gameObject();
    struct News {
        const char* name;
        const char* title;
        const char* text;
        // Refers to the slot inside the pop component, so assigning to it in the loop below sets
        // the component's own field. The table can be const all the same, as const does not reach
        // through a reference.
        Ref<Object>& content;
    };
    const News news[] = {
        {"TimeTrialModePop", "TIME TRIAL UNLOCKED!", "Race the clock through every checkpoint.", pop->TimeTrialModePop},
        {"EliminationModePop", "ELIMINATION UNLOCKED!", "Stay out of last place when the lap ends.",
         pop->EliminationModePop}};
    for (const News& n : news) {
        // Both announcements fill the same box and lie on top of each other. Neither is hidden
        // here, so the component must leave just one of them active when it opens.
        Object* content = w.Stretch(n.name, popBody);
        w.Label("Title", content, L::kTopCentre, {0, -40}, {600, 70}, n.title, 44, TextAnchor::MiddleCenter, L::kSaffron);
        Text* text = w.Label("Text", content, L::kCentre, {0, -10}, {540, 100}, n.text, 30, TextAnchor::MiddleCenter);
        text->wrap = true;
        n.content = content;
    }
    Button* close = w.MakeButton("CloseBtn", popBody, L::kBottomCentre, {0, 30}, {240, L::kTouch}, "GREAT!", L::kSaffron, 34);
    Ref<GameModeUnlockPop> popRef = pop;
    close->onClick.push_back([popRef] {
        if (popRef) popRef->Close();
    });
    // PopUp is the box alone; the shaded root that carries the component is not stored in it. The
    // page's handler reaches the whole through GameModeUnlockPopRef.
    pop->PopUp = popBody;
    pop->CloseBtn = close;
    page->GameModeUnlockPopRef = pop;
}

// ---- vehicle page ----

void BuildVehiclePage(ScreenLayout& w, Object* canvas, Menu& menu, const std::vector<Ref<Object>>& models) {
    // The handler of this page is stored as UpgradeRef and is therefore a
    // Korvani_UpgradePageHandler. The models are made by the caller and are not children of the
    // page, so hiding the panel does not hide them.
    auto* page = Page(w, canvas, "VehicleSelectPanel", "VehicleBody", menu.vehicleSelectPanel, menu.UpgradeRef);
    Object* body = page->_obj.get();
    page->AllCars = models;
    // Takes the Ref as it stands at this moment, so it would be empty if BuildTopBar had not run
    // yet.
    page->coinsTxt = menu.playerCurrency;  // one coin pill, the top bar's

    // Name and stats on the left, clear of the model.
    Image* stats = w.Panel("StatsPanel", body, L::kTopLeft, {24, -136}, {420, 400});
    Object* s = &stats->gameObject();
    menu.vehicleName =
        w.Label("VehicleName", s, L::kTopLeft, {28, -20}, {370, 60}, "", 44, TextAnchor::MiddleLeft, L::kSaffron);
    // The two references point at the controller's own fields. Filling r.value and r.bar in the
    // loop is what connects the controller to the new widgets, with no separate assignments
    // afterwards.
    struct Stat {
        const char* label;
        Ref<Image>& bar;
        Ref<Text>& value;
    };
    const Stat rows[] = {{"SPEED", menu.speed, menu.speedValue},
                         {"ACCELERATION", menu.accel, menu.accelValue},
                         {"HANDLING", menu.handling, menu.handlingValue},
                         {"BRAKING", menu.braking, menu.brakingValue}};
    // The rows start at -100, -172, -244 and -316. The last bar lies 38 lower, at -354, and ends
    // at -372, inside the panel's 400; a fifth row would need a taller panel.
    float y = -100;
    for (const Stat& r : rows) {
        w.Label(std::string(r.label) + "Label", s, L::kTopLeft, {28, y}, {260, 34}, r.label, 24, TextAnchor::MiddleLeft);
        r.value = w.Label(std::string(r.label) + "Value", s, L::kTopRight, {-28, y}, {100, 34}, "0", 26,
                          TextAnchor::MiddleRight);
        r.bar = w.Bar(std::string(r.label) + "Bar", s, L::kTopLeft, {28, y - 38}, {364, 18}, L::kSaffron);
        y -= 72;
    }

    // Carousel arrows either side of the model (each arrow group holds its button).
    Button* prevGroup = w.MakeButton("UpgradePrevArrow", body, L::kCentre, {-130, 20}, {L::kTouch, 150}, "", {0, 0, 0, 0});
    // The outer button is only a holder of the same size that cannot be pressed; the visible one
    // inside it carries the click. The controller gets both, the holder as the arrow and the inner
    // one as the button, so it can treat them separately.
    prevGroup->interactable = false;
    Button* prev = w.MakeButton("UpgradePrevBtn", &prevGroup->gameObject(), L::kCentre, {0, 0}, {L::kTouch, 150}, "<",
                                {0, 0, 0, 0.45f}, 64);
    Button* nextGroup = w.MakeButton("UpgradeNextArrow", body, L::kRight, {-24, 20}, {L::kTouch, 150}, "", {0, 0, 0, 0});
    nextGroup->interactable = false;
    Button* next = w.MakeButton("UpgradeNextBtn", &nextGroup->gameObject(), L::kCentre, {0, 0}, {L::kTouch, 150}, ">",
                                {0, 0, 0, 0.45f}, 64);
    // The groups draw nothing and must not swallow presses meant for the model.
    for (Button* group : {prevGroup, nextGroup}) {
        // The Image is used without a test, so this depends on MakeButton putting one on the
        // button's own object and not on a child.
        Image* face = group->gameObject().GetComponent<Image>();
        face->raycastTarget = false;
        face->shadow = false;
    }
    // The level page binds its arrows to the same two operations. Which list a press steps through
    // is thus up to the controller and not to the button.
    Bind(prev, menu, &Menu::PreviousArrow);
    Bind(next, menu, &Menu::NextArrow);
    menu.upgradePrevArrow = prevGroup;
    menu.upgradeNextArrow = nextGroup;
    menu.UpgradePrevBtn = prev;
    menu.UpgradeNextBtn = next;

    // The lock over a vehicle not yet owned; the press still reaches the model behind it.
    Object* lock = w.Padlock("Locked", body, L::kCentre, {200, 190}, 110);
    // Each image of the padlock has to be switched off in turn, as a single one left on would stop
    // a press or a drag there. The covers on the mode and level cards do the opposite and catch
    // presses on purpose.
    for (Image* image : lock->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
    menu.locked = lock;

    // Choose and buy have the same corner, offset and size, so they cover each other exactly. Both
    // are left active here; the controller holds a Ref to each and must show the one that fits the
    // vehicle.
    Button* choose =
        w.MakeButton("SelectVehicleButton", body, L::kBottomRight, {-24, 24}, {300, 104}, "CHOOSE", L::kSaffron, 40);
    Bind(choose, menu, &Menu::ChooseVehicle);
    menu.selectVehicleButton = choose;
    Button* buy = w.MakeButton("BuyVehicleButton", body, L::kBottomRight, {-24, 24}, {300, 104}, "BUY", L::kSaffron, 40);
    Bind(buy, menu, &Menu::Buy);
    menu.buyVehicleButton = buy;

    // At 24 and 220 wide it ends at 244, which leaves 20 before the video button at 264.
    Button* paint = w.MakeButton("PaintButton", body, L::kBottomLeft, {24, 24}, {220, L::kTouch}, "PAINT",
                                {0.15f, 0.45f, 0.75f}, 34);
    Bind(paint, menu, &Menu::Customize);
    Button* video = w.MakeButton("WatchVideoBtn", body, L::kBottomLeft, {264, 24}, {250, L::kTouch}, "", L::kGreen);
    w.Coin("Coin", &video->gameObject(), L::kLeft, {18, 0}, 50);
    w.Label("Label", &video->gameObject(), L::kRight, {-12, 0}, {170, L::kTouch}, "+200 FREE", 22, TextAnchor::MiddleCenter);
    Ref<Korvani_UpgradePageHandler> pageRef = page;
    // The reward video is the page handler's business, unlike the other buttons here, which call
    // the controller. The +200 on its face is fixed text and does not follow a change to the
    // amount given.
    video->onClick.push_back([pageRef] {
        if (pageRef) pageRef->WatchVideoBtnClick();
    });
    page->WatchVideoBtn = video;
}

// ---- customize page ----

// One paint or rim button: a swatch, the name and the price ("Owned" once bought).
Ref<Text> OfferButton(ScreenLayout& w, Object* parent, const std::string& name, const GarageLook& look, Vector2 at,
                      bool rim, Menu& menu) {
    // The price text starts blank and is returned, so that the caller can tie it to the matching
    // offer. The button itself never learns whether the look is owned.
    Button* button = w.MakeButton(name, parent, L::kTopLeft, at, {150, 104}, "", {0.24f, 0.25f, 0.31f, 1});
    Object* o = &button->gameObject();
    // A rim swatch is 44 by 44 with a corner of 22, which makes it a circle, and gets a dark hub.
    // A paint swatch is a 110 by 44 plate with slightly rounded corners.
    Image* swatch = w.Box("Swatch", o, L::kTopCentre, {0, -10}, {rim ? 44.0f : 110.0f, 44}, look.color, rim ? 22 : 8);
    swatch->raycastTarget = false;
    if (rim)
        w.Box("Hub", &swatch->gameObject(), L::kCentre, {0, 0}, {16, 16}, {0.1f, 0.1f, 0.11f}, 8)->raycastTarget = false;
    w.Label("Name", o, L::kBottomCentre, {0, 28}, {146, 28}, look.name, 20, TextAnchor::MiddleCenter);
    Text* price = w.Label("Price", o, L::kBottomCentre, {0, 4}, {146, 26}, "", 20, TextAnchor::MiddleCenter, L::kSaffron);
    // The ID is copied out for the callback, so a later press does not depend on the look that was
    // passed by reference.
    const int id = look.ID;
    // Paints and rims are searched in separate lists, so one ID may occur in both. The flag has to
    // pick the operation, as the number alone does not say which kind was pressed.
    if (rim)
        OnClick(button, menu, [id](Menu& m) { m.SelectRim(id); });
    else
        OnClick(button, menu, [id](Menu& m) { m.SelectColor(id); });
    return price;
}

void BuildCustomizePage(ScreenLayout& w, Object* canvas, Menu& menu) {
    // Built without the Page helper, because this page has no handler of its own and no sliding
    // body: the controller works its panel, offers and buttons directly.
    Object* panel = Hidden(w.Stretch("CustomizePanel", canvas));
    menu.customizePanel = panel;
    Image* colors = w.Panel("ColorsPanel", panel, L::kTopLeft, {24, -132}, {516, 560});
    Object* c = &colors->gameObject();
    menu.colorsPanel = c;
    // The looks say which buttons to draw and the offers are the controller's records to be linked
    // to them. The offers are held by a non-const reference, since the loop writes into them.
    struct Section {
        const char* title;
        const std::vector<GarageLook>& looks;
        std::vector<Menu::VisualUpgrade>& offers;
        bool rim;
        float top;
    };
    // Each section has room for two rows of three. Paint rows start at -58 and -172, and the
    // second ends at -276, just above the RIMS title at -288. A seventh paint would start at -286
    // and run into the rims; the second rim row ends at -548 in a panel of 560.
    const Section sections[] = {{"PAINT", GarageCatalogue::Paints(), menu.bodyColors, false, -16},
                                {"RIMS", GarageCatalogue::Rims(), menu.rims, true, -288}};
    for (const Section& s : sections) {
        w.Label(std::string(s.title) + "Title", c, L::kTopLeft, {24, s.top}, {300, 36}, s.title, 28, TextAnchor::MiddleLeft,
                L::kSaffron);
        for (size_t i = 0; i < s.looks.size(); ++i) {
            // Columns come from the remainder and rows from the quotient. Paint index 4 is column
            // 1, row 1: x = 18 + 162 = 180 and y = -16 - 42 - 114 = -172.
            const float x = 18 + 162.0f * static_cast<float>(i % 3);
            const float y = s.top - 42 - 114.0f * static_cast<float>(i / 3);
            // Offers are matched by ID and not by position, so the two lists may be in different
            // orders. An offer with no look in the catalogue keeps its price text unset, and a
            // look with no offer keeps a blank price.
            const Ref<Text> price = OfferButton(w, c, std::string(s.rim ? "Rim" : "Paint") + std::to_string(s.looks[i].ID),
                                                s.looks[i], {x, y}, s.rim, menu);
            // The offer list matches the buttons; the catalogue side fills the looks.
            for (Menu::VisualUpgrade& offer : s.offers)
                if (offer.ID == s.looks[i].ID) offer.priceText = price;
        }
    }
    // Apply and buy take the same place, as choose and buy do on the vehicle page, so the
    // controller must show one at a time.
    Button* apply = w.MakeButton("ApplyButton", panel, L::kBottomRight, {-24, 24}, {300, 104}, "APPLY", L::kSaffron, 40);
    Bind(apply, menu, &Menu::ApplyCustomizationChanges);
    menu.apply = apply;
    Button* buy = w.MakeButton("BuyButton", panel, L::kBottomRight, {-24, 24}, {300, 104}, "BUY", L::kSaffron, 40);
    Bind(buy, menu, &Menu::Buy);
    menu.buy = buy;
}

// ---- level page ----

void BuildLevelCard(ScreenLayout& w, Object* cards, int level, Menu& menu) {
    // Makes one card and hands its changing parts to a LevelData component on it. Texts and
    // picture start empty; the component holds the Refs through which they are filled, and LvlNo
    // tells which level they belong to.
    Image* face = w.Panel("Level" + std::to_string(level), cards, L::kCentre, {0, 0}, {580, 430}, L::kCard);
    Object* card = &face->gameObject();
    auto* data = card->AddComponent<LevelData>();
    // Level numbers start at 1, while the page's AllLevels list starts at 0, so level 3 is found
    // at index 2.
    data->LvlNo = level;
    Image* picture = w.Box("LvlImg", card, L::kTopCentre, {0, -14}, {552, 250}, Color::white(), 14);
    picture->raycastTarget = false;
    data->LvlImg = picture;
    Image* tag = w.Box("LevelTag", card, L::kTopLeft, {24, -26}, {170, 52}, {0, 0, 0, 0.6f}, 26);
    data->LvlTxt = w.Label("LvlTxt", &tag->gameObject(), L::kCentre, {0, 0}, {170, 52}, "", 28, TextAnchor::MiddleCenter);
    Image* mode = w.Box("ModeTag", card, L::kTopRight, {-24, -26}, {190, 52}, L::kSaffron, 26);
    data->RaceTypeTxt =
        w.Label("RaceTypeTxt", &mode->gameObject(), L::kCentre, {0, 0}, {190, 52}, "", 26, TextAnchor::MiddleCenter);

    // As with the stat rows, value refers to a field of the component, and assigning to it in the
    // loop links the new label.
    struct Fact {
        const char* label;
        Ref<Text>& value;
        float x, width;
    };
    // Columns wide enough for a best time (mm:ss:hh) and a prize, left of the RACE button.
    const Fact facts[] = {{"LAPS", data->LapsCountTxt, 24, 80},
                          {"BEST", data->BestTimeTxt, 110, 180},
                          {"PRIZE", data->RewardValueTxt, 296, 120}};
    // The columns run from 24 to 104, 110 to 290 and 296 to 416. The RACE button is 140 wide and
    // 20 from the right of a 580 card, so it starts at 420, only 4 after the prize.
    for (const Fact& f : facts) {
        w.Label(std::string(f.label) + "Label", card, L::kBottomLeft, {f.x, 112}, {f.width, 28}, f.label, 20,
                TextAnchor::MiddleLeft, {0.75f, 0.75f, 0.8f});
        f.value = w.Label(std::string(f.label) + "Value", card, L::kBottomLeft, {f.x, 72}, {f.width, 40}, "", 30,
                          TextAnchor::MiddleLeft);
    }
    Button* race = w.MakeButton("PlayButton", card, L::kBottomRight, {-20, 40}, {140, L::kTouch}, "RACE", L::kSaffron, 32);
    // The card passes its own number, so the choice does not depend on which card the page regards
    // as current.
    OnClick(race, menu, [level](Menu& m) { m.SelectLevel(level); });
    Image* down = w.Box("DownImg", card, L::kBottomCentre, {0, 12}, {540, 10}, L::kSaffron, 5);
    // With a horizontal fill the bar can be drawn in part across the card's foot. The component
    // gets the image, and how much of it is filled is set from there.
    down->fillMethod = Image::FillMethod::Horizontal;
    down->raycastTarget = false;
    data->DownImg = down;

    // The cover of a locked level takes its presses.
    Button* lock = w.MakeButton("LockObj", card, L::kCentre, {0, 0}, {580, 430}, "", {0.02f, 0.02f, 0.05f, 0.7f});
    w.Padlock("Padlock", &lock->gameObject(), L::kCentre, {0, 40}, 120);
    // Between the padlock and the LAPS, BEST and PRIZE facts under the cover.
    w.Label("Text", &lock->gameObject(), L::kCentre, {0, -47}, {540, 44}, "Win a Top 2 place on the level before", 20,
            TextAnchor::MiddleCenter);
    // The cover has the card's full size, so it also lies over the RACE button and keeps
    // SelectLevel from being reached. The operation gets no level number, as it is the same for
    // any locked card.
    Bind(lock, menu, &Menu::LockedLevelSelect);
    data->LockObj = &lock->gameObject();
    // Off to the right until the page places it.
    card->transform().SetLocalPosition({Korvani_LvlSelectionHandler::kCardOffset, 0, 0});
}

void BuildLevelPage(ScreenLayout& w, Object* canvas, Menu& menu) {
    auto* page = Page(w, canvas, "TrackSelectPanel", "LevelBody", menu.trackSelectPanel, menu.LvlSelectionRef);
    Object* body = page->_obj.get();
    page->coinsTxt = menu.playerCurrency;  // one coin pill, the top bar's

    // The track of the selected level, under the title.
    Image* details = w.Box("TrackDetails", body, L::kTopCentre, {0, -112}, {760, 44}, {0, 0, 0, 0.45f}, 22);
    Object* d = &details->gameObject();
    menu.trackName = w.Label("TrackName", d, L::kLeft, {20, 0}, {280, 44}, "", 26, TextAnchor::MiddleLeft, L::kSaffron);
    menu.trackLength = w.Label("TrackLength", d, L::kLeft, {300, 0}, {140, 44}, "", 24, TextAnchor::MiddleLeft);
    // The number and the word beside it are separate labels, so the controller writes just the
    // number. It is right-aligned and ends at 500, and the word starts at 506.
    menu.aiCount = w.Label("AiCount", d, L::kLeft, {440, 0}, {60, 44}, "", 24, TextAnchor::MiddleRight);
    w.Label("AiCountLabel", d, L::kLeft, {506, 0}, {110, 44}, "racers", 24, TextAnchor::MiddleLeft);
    menu.aiDifficulty = w.Label("AiDifficulty", d, L::kRight, {-20, 0}, {130, 44}, "", 24, TextAnchor::MiddleRight);

    // The cards, one in the middle; the others wait either side out of view.
    Object* cards = w.Node("Cards", body, L::kCentre, {0, -20}, {580, 430});
    for (int level = 1; level <= GaragePageBuilder::kLevelCards; ++level) BuildLevelCard(w, cards, level, menu);
    // Relies on the children being in the order they were added and on Cards holding nothing but
    // cards. Any other child would enter the list and shift the levels after it.
    for (Transform* child : cards->transform().children()) page->AllLevels.push_back(&child->gameObject());

    Button* prev = w.MakeButton("LvlSelectionPrevBtn", body, L::kCentre, {-370, -20}, {L::kTouch, 150}, "<",
                                {0, 0, 0, 0.45f}, 64);
    Button* next = w.MakeButton("LvlSelectionNextBtn", body, L::kCentre, {370, -20}, {L::kTouch, 150}, ">",
                                {0, 0, 0, 0.45f}, 64);
    Bind(prev, menu, &Menu::PreviousArrow);
    Bind(next, menu, &Menu::NextArrow);
    menu.LvlSelectionPrevBtn = prev;
    menu.LvlSelectionNextBtn = next;

    // The strip of level numbers along the bottom, four to a view: it pages to the open levels.
    Object* view = w.Node("LevelStrip", body, L::kBottomCentre, {0, 14}, {1000, 52});
    // The view is 1000 wide and clips its content, so chips outside it are not drawn. At 250 for
    // each level, exactly four fit.
    view->AddComponent<RectMask>();
    Object* content = w.Node("Content", view, L::kLeft, {0, 0}, {250.0f * GaragePageBuilder::kLevelCards, 52});
    for (int level = 1; level <= GaragePageBuilder::kLevelCards; ++level) {
        // Each chip is 230 wide in a slot of 250, with 10 free on either side. Level 5 starts at
        // 250 * 4 + 10 = 1010, so it is the first chip of the second view.
        Image* chip = w.Box("Chip" + std::to_string(level), content, L::kLeft, {250.0f * (level - 1) + 10, 0}, {230, 44},
                            {0, 0, 0, 0.5f}, 22);
        // The strip only shows numbers; levels are picked on the cards, so the chips take no
        // presses.
        chip->raycastTarget = false;
        w.Label("Text", &chip->gameObject(), L::kCentre, {0, 0}, {230, 44}, "LEVEL " + std::to_string(level), 22,
                TextAnchor::MiddleCenter);
    }
    // The handler moves this wide inner node, and the view with the mask stays where it is.
    page->Content = content;
}

// ---- quick-race page ----

void BuildQuickRacePage(ScreenLayout& w, Object* canvas, Menu& menu) {
    // The handler is stored like those of the other pages, but the widgets below all go straight
    // into the controller's quick fields, and the clicks call the controller too.
    auto* page = Page(w, canvas, "QuickRacePanel", "QuickRaceBody", menu.quickRacePanel, menu.QuickRaceRef);
    Object* body = page->_obj.get();

    // The track on the left, its arrows under it.
    Image* card = w.Panel("QuickTrackCard", body, L::kTopLeft, {40, -128}, {560, 400}, L::kCard);
    Object* c = &card->gameObject();
    Image* picture = w.Box("QuickTrackImg", c, L::kTopCentre, {0, -14}, {532, 260}, Color::white(), 14);
    picture->raycastTarget = false;
    menu.quickTrackImage = picture;
    menu.quickTrackName =
        w.Label("QuickTrackName", c, L::kBottomLeft, {20, 64}, {520, 44}, "", 30, TextAnchor::MiddleLeft, L::kSaffron);
    menu.quickTrackLength = w.Label("QuickTrackLength", c, L::kBottomLeft, {20, 20}, {300, 36}, "", 24, TextAnchor::MiddleLeft);
    Object* lock = w.Padlock("QuickLocked", c, L::kTopCentre, {0, -80}, 110);
    for (Image* image : lock->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
    menu.quickLocked = lock;
    Button* prev = w.MakeButton("QuickPrevTrack", body, L::kTopLeft, {40, -540}, {L::kTouch, L::kTouch}, "<",
                                {0, 0, 0, 0.45f}, 64);
    Button* next = w.MakeButton("QuickNextTrack", body, L::kTopLeft, {504, -540}, {L::kTouch, L::kTouch}, ">",
                                {0, 0, 0, 0.45f}, 64);
    // These are operations of their own, unlike the arrows of the vehicle and level pages, which
    // share PreviousArrow and NextArrow.
    Bind(prev, menu, &Menu::QuickPrevTrack);
    Bind(next, menu, &Menu::QuickNextTrack);
    menu.quickPrevBtn = prev;
    menu.quickNextBtn = next;

    // One row per adjuster on the right: caption, minus, value, plus.
    struct Row {
        const char* name;
        const char* caption;
        Ref<Text>& value;
        // A pointer to the controller's method that takes the step. One method thus serves both
        // buttons of a row, and a new setting needs just a value field, such a method and a line
        // in the table.
        void (Menu::*adjust)(int);
    };
    const Row rows[] = {{"RaceType", "RACE", menu.quickRaceType, &Menu::AdjustRaceType},
                        {"Laps", "LAPS", menu.quickLaps, &Menu::AdjustLaps},
                        {"Opponents", "RACERS", menu.quickOpponents, &Menu::AdjustAiCount},
                        {"Difficulty", "DRIVERS", menu.quickDifficulty, &Menu::AdjustAiDifficulty}};
    // The rows start at -128, -228, -328 and -428, following the fixed step of 100 at the end of
    // the loop.
    float y = -128;
    for (const Row& r : rows) {
        const std::string name = r.name;
        Image* row = w.Box(name + "Row", body, L::kTopRight, {-40, y}, {600, L::kTouch}, {0, 0, 0, 0.45f}, 20);
        Object* o = &row->gameObject();
        w.Label(name + "Caption", o, L::kLeft, {16, 0}, {170, L::kTouch}, r.caption, 26, TextAnchor::MiddleLeft);
        Button* minus = w.MakeButton(name + "Minus", o, L::kLeft, {190, 0}, {L::kTouch, L::kTouch}, "-", L::kButtonGrey, 48);
        r.value = w.Label(name + "Value", o, L::kLeft, {290, 0}, {200, L::kTouch}, "", 26, TextAnchor::MiddleCenter,
                          L::kSaffron);
        Button* plus = w.MakeButton(name + "Plus", o, L::kLeft, {494, 0}, {L::kTouch, L::kTouch}, "+", L::kButtonGrey, 48);
        // Copied because r refers to a local table that is gone when a button is pressed.
        const auto adjust = r.adjust;
        // The buttons only say which way to go. No limit or wrap-around is applied here, so the
        // method has to keep the value in range.
        OnClick(minus, menu, [adjust](Menu& m) { (m.*adjust)(-1); });
        OnClick(plus, menu, [adjust](Menu& m) { (m.*adjust)(+1); });
        y -= 100;
    }

    Button* race = w.MakeButton("QuickStartButton", body, L::kBottomRight, {-24, 24}, {300, 104}, "RACE", L::kSaffron, 40);
    Bind(race, menu, &Menu::Play);
    menu.quickRaceButton = race;
    // A locked track is offered for purchase, as on the track panel.
    Button* buy = w.MakeButton("QuickBuyButton", body, L::kBottomRight, {-24, 24}, {300, 104}, "BUY", L::kSaffron, 40);
    // The vehicle and customize pages bind Buy as well, so what is bought must follow from the
    // controller's state. This button lies exactly over RACE, and just one of the two should be
    // active.
    Bind(buy, menu, &Menu::Buy);
    menu.quickBuyButton = buy;
}

// ---- loading page ----

void BuildLoadingPage(ScreenLayout& w, Object* canvas, Menu& menu) {
    // Has a handler but no sliding body, so it does not use the Page helper and its panel is
    // stored by hand at the end.
    Object* panel = Hidden(w.Stretch("LoadingPanel", canvas));
    panel->AddComponent<Image>()->color = {0.06f, 0.05f, 0.08f, 1};  // covers the garage
    auto* page = panel->AddComponent<Korvani_LoadingPageHandler>();
    panel->AddComponent<LoadingTextTicker>();
    // The picture fills a 16:9 frame in the middle, so no phone crops it.
    page->LoadingImg = w.Box("LoadingImg", panel, L::kCentre, {0, 0}, {1280, 720}, Color::white());
    // The sprites are added in the catalogue's order, so an index into LoadingImgs is also an
    // index into the catalogue's list.
    for (const auto& picture : GarageCatalogue::LoadingPictures()) page->LoadingImgs.push_back(MenuSprites::Of(picture));
    // Far wider than the 1280 picture, so the band also runs under the texts at the sides of a
    // wide screen. Its height of 150 holds the bar, from 24 to 46, and the loading text, from 60
    // to 130.
    w.Box("Band", panel, L::kBottomCentre, {0, 0}, {4000, 150}, {0, 0, 0, 0.6f});
    page->LoadingTxt =
        w.Label("LoadingTxt", panel, L::kBottomLeft, {40, 60}, {420, 70}, "Loading", 52, TextAnchor::MiddleLeft, L::kSaffron);
    w.Label("Tip", panel, L::kBottomRight, {-40, 72}, {700, 50}, "Tip: nitro out of the bends, not into them!", 26,
            TextAnchor::MiddleRight);
    // The bar belongs to the controller, while the picture and the text belong to the page's
    // handler, so the two update different parts of the same page.
    menu.loadingBar = w.Bar("LoadingBar", panel, L::kBottomCentre, {0, 24}, {1200, 22}, L::kSaffron);
    menu.loadingPanel = panel;
}

// ---- settings, prompt, main panel ----

void BuildSettingsPanel(ScreenLayout& w, Object* canvas, Menu& menu) {
    // Only the two steering toggles get callbacks here. The name, volume, graphics and automatic
    // acceleration widgets are just handed to the controller, which reads or sets them through its
    // Refs.
    Object* panel = Hidden(w.Stretch("SettingsPanel", canvas));
    Image* box = w.Panel("SettingsBox", panel, L::kCentre, {0, -40}, {860, 520});
    Object* b = &box->gameObject();
    w.Label("NameLabel", b, L::kTopLeft, {40, -40}, {240, 60}, "Name", 30, TextAnchor::MiddleLeft);
    menu.playerName = w.MakeInputField("PlayerName", b, L::kTopLeft, {300, -40}, {520, 64}, "Your name");
    w.Label("VolumeLabel", b, L::kTopLeft, {40, -130}, {240, 60}, "Volume", 30, TextAnchor::MiddleLeft);
    menu.masterVolume = w.MakeSlider("MasterVolume", b, L::kTopLeft, {300, -134}, {520, 52});
    w.Label("GraphicsLabel", b, L::kTopLeft, {40, -220}, {240, 60}, "Graphics", 30, TextAnchor::MiddleLeft);
    Dropdown* quality = w.MakeDropdown("GraphicLevel", b, L::kTopLeft, {300, -218}, {320, 64});
    quality->options = GraphicsQuality::Names();
    // Has to come after the options are set, as the shown caption is taken from them.
    quality->RefreshShownValue();
    menu.graphicLevel = quality;
    Toggle* touch = w.MakeToggle("TouchSteer", b, L::kBottomLeft, {40, 120}, "Steer with buttons");
    Toggle* tilt = w.MakeToggle("TiltSteer", b, L::kBottomLeft, {440, 120}, "Steer by tilting");
    Toggle* autoAccel = w.MakeToggle("AutoAcceleration", b, L::kBottomLeft, {40, 20}, "Accelerate by itself");
    // Picking one way of steering turns the other off; switching a way off by itself does nothing.
    Ref<Menu> ref = &menu;
    // Ignoring false also keeps the pair from answering each other: when the controller unticks
    // the other toggle, that toggle's callback may arrive with false and ends here.
    touch->onValueChanged.push_back([ref](bool on) {
        if (ref && on) ref->ToggleTouchControl(on);
    });
    tilt->onValueChanged.push_back([ref](bool on) {
        if (ref && on) ref->ToggleTiltControl(on);
    });
    menu.mobileTouchSteer = touch;
    menu.mobileTiltSteer = tilt;
    menu.mobileAutoAcceleration = autoAccel;
    menu.settingsPanel = panel;
}

void BuildPrompt(ScreenLayout& w, Object* canvas, Menu& menu) {
    // One prompt serves every question the controller asks, so its title and text start blank.
    Object* prompt = Hidden(w.Stretch("PromptPanel", canvas));
    prompt->AddComponent<Image>()->color = L::kShade;
    Image* box = w.Panel("PromptBox", prompt, L::kCentre, {0, 0}, {680, 360});
    Object* b = &box->gameObject();
    menu.promptTitle = w.Label("PromptTitle", b, L::kTopCentre, {0, -30}, {620, 60}, "", 40, TextAnchor::MiddleCenter,
                               L::kSaffron);
    Text* text = w.Label("PromptText", b, L::kCentre, {0, 20}, {600, 110}, "", 30, TextAnchor::MiddleCenter);
    // The message changes from prompt to prompt and may be longer than the 600 the box gives it,
    // so it has to wrap.
    text->wrap = true;
    menu.promptText = text;
    // The handlers are the controller's, set for each prompt.
    menu.accept = w.MakeButton("AcceptButton", b, L::kBottomCentre, {150, 30}, {260, L::kTouch}, "OK", L::kSaffron, 34);
    // Buttons 260 wide centred at -150 and 150 leave 40 between them, with cancel on the left.
    menu.cancel =
        w.MakeButton("CancelButton", b, L::kBottomCentre, {-150, 30}, {260, L::kTouch}, "CANCEL", L::kButtonGrey, 34);
    menu.promptPanel = prompt;
}

void BuildMainPanel(ScreenLayout& w, Object* canvas, Menu& menu) {
    // The controller decides when this appears. Its buttons only lead away from quitting; the quit
    // itself is not bound to anything on the panel.
    Object* panel = Hidden(w.Stretch("MainPanel", canvas));
    Image* box = w.Panel("MainBox", panel, L::kCentre, {0, 0}, {640, 330});
    Object* b = &box->gameObject();
    w.Label("Text", b, L::kTopCentre, {0, -30}, {560, 60}, "Leaving so soon?", 40, TextAnchor::MiddleCenter);
    w.Label("Hint", b, L::kTopCentre, {0, -96}, {560, 50}, "Press back again to quit", 28, TextAnchor::MiddleCenter,
            {0.8f, 0.8f, 0.85f});
    // Quitting is a choice: the garage and the title page are a press away.
    Bind(w.MakeButton("GarageButton", b, L::kBottomCentre, {-150, 30}, {260, L::kTouch}, "GARAGE", L::kSaffron, 34),
         menu, &Menu::GarageClick);
    Bind(w.MakeButton("TitleButton", b, L::kBottomCentre, {150, 30}, {260, L::kTouch}, "TITLE", L::kButtonGrey, 34),
         menu, &Menu::TitleClick);
    menu.mainPanel = panel;
}
}  // namespace

// Fills the controller's Refs as it goes, so a field read before this call is still unset. The
// controller's bodyColors and rims must already have their entries, because the price texts are
// linked to the entries found during the build and not to ones added later.
void GaragePageBuilder::Build(Scene& scene, Korvani_MenuManager& menu, const std::vector<Ref<Object>>& models) {
    // The layout helper lives only for this call. The callbacks hold Refs to the controller and
    // handlers, and none of them may capture the helper.
    ScreenLayout w(scene);
    Object* canvas = w.CanvasRoot("MenuCanvas");
    // The top bar first: the pages show their coins in its pill.
    BuildTopBar(w, canvas, menu);
    BuildGameModePage(w, canvas, menu);
    BuildVehiclePage(w, canvas, menu, models);
    BuildCustomizePage(w, canvas, menu);
    BuildLevelPage(w, canvas, menu);
    BuildQuickRacePage(w, canvas, menu);
    BuildMainPanel(w, canvas, menu);
    BuildSettingsPanel(w, canvas, menu);
    BuildLoadingPage(w, canvas, menu);
    BuildPrompt(w, canvas, menu);
}

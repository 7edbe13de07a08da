// The vehicle side of the garage: browsing and buying vehicles, the model's rotation and stat
// bars, paint and rims with their preview, cart and confirmation prompt.
#include <algorithm>
#include <cmath>
#include <string>

#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "menus/Korvani_UpgradePageHandler.h"
#include "menus/MenuAds.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "profile/PlayerData.h"
#include "profile/ProfileKeys.h"
#include "profile/StoreManager.h"

namespace {
// The number in the message is a position in the list of offers, not an offer's ID. Preview logs
// it for a missing texture, and Apply also for a stored position outside the list.
std::string ColorMessage(int i) {
    return "You haven't properly configured color customizations for this vehicle! Ensure you have assigned a "
           "material for your vehicle and the index [" +
           std::to_string(i) + "] of this customization exists or isn't null.";
}
std::string RimMessage(int i) {
    return "You haven't properly configured rim customizations for this vehicle! Ensure you have assigned a material "
           "for your vehicle and the index [" +
           std::to_string(i) + "] of this customization exists or isn't null.";
}
// The look of an offer on vehicle v, or null when the catalogue has none.
std::shared_ptr<Texture> LookFor(const Korvani_MenuManager::VisualUpgrade& offer, int v) {
    // An offer holds one look per vehicle, in the same order as menuVehicles. A list shorter than
    // the garage is allowed; the vehicles beyond its end have no look for this offer.
    if (v < 0 || v >= static_cast<int>(offer.visualUpgrade.size())) return nullptr;
    return offer.visualUpgrade[static_cast<size_t>(v)].texture;
}

// Paint and rims work alike: each retextures one material of a vehicle from its list of offers,
// with its own cart price, preview, texture to revert to, profile keys and message.
struct Customization {
    // The reference members point at the manager's own fields, so Preview and Apply change the
    // manager even through a const Customization. It must not outlive the manager; Paint and Rims
    // build a fresh one for each call.
    std::vector<Korvani_MenuManager::VisualUpgrade>& offers;
    // A pointer to member lets the same code reach either vehicleBody or VehicleRims of whichever
    // vehicle it is given.
    std::shared_ptr<Material> Korvani_MenuManager::MenuVehicle::*material;
    int& cartPrice;
    int& selected;                    // list position of the previewed offer
    std::shared_ptr<Texture>& before;  // the material's texture before the first preview
    // Ownership is stored per offer ID and vehicle, while currentKey stores a vehicle's present
    // choice as a list position.
    std::string (*ownedKey)(int id, std::string_view vehicle);
    std::string (*currentKey)(std::string_view vehicle);
    std::string (*message)(int i);
};
Customization Paint(Korvani_MenuManager& m) {
    // The values are matched to the struct's members by position. Swapping two of the same type,
    // such as the price and the selection, would still compile.
    return {m.bodyColors,  &Korvani_MenuManager::MenuVehicle::vehicleBody,
            m.bodyColPrice, m.selectedColorID,
            m.lastColTex,   ProfileKeys::BodyColor,
            ProfileKeys::CurrentBodyColor, ColorMessage};
}
Customization Rims(Korvani_MenuManager& m) {
    return {m.rims,       &Korvani_MenuManager::MenuVehicle::VehicleRims,
            m.rimPrice,   m.selectedRimID,
            m.lastRimTex, ProfileKeys::VehicleRim,
            ProfileKeys::CurrentRim, RimMessage};
}

// Previews the offer with the given ID on the shown vehicle v and puts it in the cart.
void Preview(const Customization& kind, Korvani_MenuManager::MenuVehicle* shown, int v, int id) {
    const std::shared_ptr<Material> material = shown ? shown->*kind.material : nullptr;
    if (!material) return;
    // Only the first preview saves the texture. If the original is A and the player tries B and
    // then C, A is still the one to go back to; saving each time would make B the original.
    if (!kind.before) kind.before = material->mainTexture;
    for (size_t i = 0; i < kind.offers.size(); ++i) {
        const Korvani_MenuManager::VisualUpgrade& offer = kind.offers[i];
        // The loop does not stop at a match, so if two offers share an ID the later one is
        // selected.
        if (offer.ID != id) continue;
        // The argument is an ID but the position is what is kept: an offer with ID 7 at position 2
        // stores 2. Apply expects that position.
        kind.selected = static_cast<int>(i);
        // An owned offer adds nothing to the cart, which is how UpdateCustomizeUI comes to show
        // Apply instead of Buy.
        kind.cartPrice = offer.unlocked ? 0 : offer.price;
        if (auto look = LookFor(offer, v))
            material->mainTexture = look;
        else
            Log::Info(kind.message(static_cast<int>(i)));
    }
}

// Gives vehicle v the offer at list position i for good: owned, chosen and shown.
void Apply(const Customization& kind, std::vector<Korvani_MenuManager::MenuVehicle>& vehicles, int i, int v) {
    if (v < 0 || v >= static_cast<int>(vehicles.size())) return;
    if (i < 0 || i >= static_cast<int>(kind.offers.size())) {
        Log::Error(kind.message(i));  // a stored choice the catalogue no longer offers
        return;
    }
    Korvani_MenuManager::VisualUpgrade& offer = kind.offers[static_cast<size_t>(i)];
    Korvani_MenuManager::MenuVehicle& vehicle = vehicles[static_cast<size_t>(v)];
    // This flag has no vehicle of its own; it stands for whichever vehicle was last checked.
    // CheckForUnlockedCustomizations sets it again from the stored keys when the customize page is
    // opened.
    offer.unlocked = true;
    const std::string owned = kind.ownedKey(offer.ID, vehicle.name);
    if (!Prefs::HasKey(owned)) Prefs::SetInt(owned, 1);
    // The list position is saved, not the ID. Reordering the offers, or inserting one before the
    // end, would therefore give players with a saved choice a different look.
    Prefs::SetInt(kind.currentKey(vehicle.name), i);
    auto look = LookFor(offer, v);
    if (look && vehicle.*kind.material)
        (vehicle.*kind.material)->mainTexture = look;
    else
        Log::Error(kind.message(i));
    // Forgetting the old texture makes the new look permanent. AcceptPrompt ends with
    // ClosePromptPanel, which reverts previews, so a texture still remembered here would undo the
    // purchase at once.
    kind.before = nullptr;
}

bool IsInModel(const Collider* collider, const Object& model) {
    // Climbs from the collider through its parents, so a hit on a wheel or another child part
    // counts as a hit on the model. Without a collider the loop does not run and the answer is
    // false.
    for (const Transform* t = collider ? &collider->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &model) return true;
    return false;
}
}  // namespace

// Null when vehicleIndex is outside the list, which includes an empty garage. The pointer leads
// into menuVehicles and is good until that list changes size.
Korvani_MenuManager::MenuVehicle* Korvani_MenuManager::ShownVehicle() {
    if (vehicleIndex < 0 || vehicleIndex >= static_cast<int>(menuVehicles.size())) return nullptr;
    return &menuVehicles[static_cast<size_t>(vehicleIndex)];
}

// ---------------------------------------------------------------------------------------------
// Unlock refresh

void Korvani_MenuManager::CheckForUnlockedVehiclesAndTracks() {
    // Stored before the loop, because the loop reads the same key for index 0.
    Prefs::SetInt(ProfileKeys::CarsUnlocked(1), 1);  // the first vehicle is always owned
    // The keys count vehicles from 1: index 2 reads the key for 3. A missing key reads as 0, so
    // the vehicle is locked.
    for (size_t i = 0; i < menuVehicles.size(); ++i)
        menuVehicles[i].unlocked = Prefs::GetInt(ProfileKeys::CarsUnlocked(static_cast<int>(i) + 1), 0) == 1;
    const int n = LevelCount(_raceType);
    // A count of 3 opens tracks 0 to 2 and selects index 2. The player's place in the track list
    // is lost here, so this must not run while the levels are being browsed.
    trackIndex = n - 1;
    for (size_t j = 0; j < menuTracks.size(); ++j) menuTracks[j].unlocked = static_cast<int>(j) < n;
}

// ---------------------------------------------------------------------------------------------
// Browsing

void Korvani_MenuManager::NextArrow() {
    ButtonSFX();
    if (state == State::TrackSelect) {
        // The arrows stop at the ends and do not wrap. The size is made an int before 1 is taken
        // off, so an empty list gives −1 and not a huge unsigned number.
        if (trackIndex < static_cast<int>(menuTracks.size()) - 1) trackIndex += 1;
        UpdateLvlSelectionPage();
        if (Korvani_LvlSelectionHandler* page = Korvani_LvlSelectionHandler::Instance.get()) {
            // The page keeps an index of its own, so it is brought into line before its button
            // handler runs.
            page->SelectedLvlIndex = trackIndex;
            page->NextBtnClick();
        }
        return;
    }
    // In the remaining states the arrow makes its sound and changes nothing.
    if (state != State::VehicleSelect) return;
    if (vehicleIndex < static_cast<int>(menuVehicles.size()) - 1) {
        // Saved before the step, because CycleVehicles copies the rotation of the vehicle being
        // left.
        prevVehicleIndex = vehicleIndex;
        vehicleIndex += 1;
    }
    // The upgrade page may be absent; browsing then goes on without it. When present, it gets the
    // new index first, and its handler runs after CycleVehicles has redrawn the panel.
    Korvani_UpgradePageHandler* page = Korvani_UpgradePageHandler::Instance.get();
    if (page) page->SelectedCarIndex = vehicleIndex;
    CycleVehicles();
    if (page) page->NextBtnClick();
}

void Korvani_MenuManager::PreviousArrow() {
    ButtonSFX();
    if (state == State::TrackSelect) {
        if (trackIndex > 0) trackIndex -= 1;
        UpdateLvlSelectionPage();
        if (Korvani_LvlSelectionHandler* page = Korvani_LvlSelectionHandler::Instance.get()) {
            page->SelectedLvlIndex = trackIndex;
            page->PrevBtnClick();
        }
        return;
    }
    if (state != State::VehicleSelect) return;
    // At index 0 both indices stay as they are, and the panel and page are still refreshed.
    if (vehicleIndex > 0) {
        prevVehicleIndex = vehicleIndex;
        vehicleIndex -= 1;
    }
    Korvani_UpgradePageHandler* page = Korvani_UpgradePageHandler::Instance.get();
    if (page) page->SelectedCarIndex = vehicleIndex;
    CycleVehicles();
    if (page) page->PrevBtnClick();
}

void Korvani_MenuManager::CycleVehicles() {
    const MenuVehicle* shown = ShownVehicle();
    // prevVehicleIndex is used directly as a position below, so it is checked here. If either
    // vehicle or its model is missing, the rotation is left alone and only the page is redrawn.
    const bool hasPrev = prevVehicleIndex >= 0 && prevVehicleIndex < static_cast<int>(menuVehicles.size());
    if (shown && shown->vehicle && hasPrev) {
        // The new vehicle faces the way the old one did.
        if (const Object* old = menuVehicles[static_cast<size_t>(prevVehicleIndex)].vehicle.get())
            shown->vehicle->transform().SetRotation(old->transform().rotation());
    }
    UpdateUpgradePage();
}

void Korvani_MenuManager::UpdateVehicleButtons() {
    const MenuVehicle* shown = ShownVehicle();
    // With no vehicle in range this is false, so the select button stays hidden and ChooseVehicle
    // is not offered for an index outside the list.
    const bool owned = shown && shown->unlocked;
    MenuWidgets::Show(locked, !owned);
    MenuWidgets::Show(selectVehicleButton, owned);
    MenuWidgets::Show(buyVehicleButton, !owned);
}

void Korvani_MenuManager::UpdateUpgradePage() {
    ShowOnly(vehicleSelectPanel);
    const MenuVehicle* shown = ShownVehicle();
    if (shown) {
        MenuWidgets::SetText(vehicleName, shown->name);
        MenuWidgets::SetText(itemPrice, shown->unlocked ? "" : Format::N0(shown->price));
    }
    UpdateVehicleButtons();
    const int last = static_cast<int>(menuVehicles.size()) - 1;
    // With four vehicles, Next disappears at index 3.
    MenuWidgets::Show(UpgradeNextBtn, vehicleIndex == 0 || vehicleIndex != last);
    MenuWidgets::Show(UpgradePrevBtn, vehicleIndex > 0);
    MenuWidgets::SetText(menuState, "VEHICLE SELECT");
}

void Korvani_MenuManager::UpdateVehicleSelectUI() {
    // Has to come first, as UpdateUpgradePage picks the price text and the buttons from the
    // unlocked flags set here.
    CheckForUnlockedVehiclesAndTracks();
    UpdateUpgradePage();
    if (Korvani_UpgradePageHandler* page = Korvani_UpgradePageHandler::Instance.get()) {
        page->SelectedCarIndex = vehicleIndex;
        page->Open();
    }
}

// ---------------------------------------------------------------------------------------------
// Buying and choosing

void Korvani_MenuManager::ShowCoins() {
    // Read once, so the places that show the coins agree. Pages that do not exist are skipped.
    const std::string coins = std::to_string(StoreManager::GetCoins());
    MenuWidgets::SetText(playerCurrency, coins);
    if (Korvani_UpgradePageHandler* page = Korvani_UpgradePageHandler::Instance.get())
        MenuWidgets::SetText(page->coinsTxt, coins);
    if (Korvani_LvlSelectionHandler* page = Korvani_LvlSelectionHandler::Instance.get())
        MenuWidgets::SetText(page->coinsTxt, coins);
}

void Korvani_MenuManager::Buy() {
    ButtonSFX();
    switch (state) {
    // A vehicle is bought on the spot. Tracks and customizations go through a prompt first, and
    // their payment is made in AcceptPrompt.
    case State::VehicleSelect: {
        const MenuVehicle* shown = ShownVehicle();
        if (!shown) return;
        // Having exactly the price is enough: 500 coins buy a vehicle that costs 500.
        if (StoreManager::GetCoins() < shown->price) {
            // Say why nothing was bought; the player's coins are on the screen.
            CreatePromptPanel("NOT ENOUGH CURRENCY", "You do not have enough coins to buy this vehicle");
            // Assigning replaces the action left by an earlier prompt; otherwise this button could
            // still carry out a purchase. The lambda holds this, so the manager has to outlive the
            // button's use of it.
            if (accept) accept->onClick = {[this] { ClosePromptPanel(); }};
            // The button keeps its visibility from one prompt to the next, which is why the
            // confirm prompts turn it on again.
            MenuWidgets::Show(cancel, false);
            return;
        }
        {
            // The inner braces end the transaction before the unlock flags and the coins are read
            // back below.
            const StoreTransaction purchase;  // paid and owned, or neither
            StoreManager::ReduceCoins(shown->price);
            Prefs::SetInt(ProfileKeys::CarsUnlocked(vehicleIndex + 1), 1);
        }
        CheckForUnlockedVehiclesAndTracks();
        UpdateVehicleButtons();
        ShowCoins();
        break;
    }
    case State::TrackSelect:
    case State::QuickRace: {
        const MenuTrack* track = SelectedTrack();
        if (!track) return;
        // This checks the balance and takes nothing; the price is deducted in AcceptPrompt.
        if (PlayerData::currency < track->price) {
            CreatePromptPanel("NOT ENOUGH CURRENCY", "You do not have enough currency to buy this track");
            if (accept) accept->onClick = {[this] { ClosePromptPanel(); }};
            MenuWidgets::Show(cancel, false);
        } else {
            CreatePromptPanel("CONFIRM ACTION", "Do you really want to purchase this track?");
            // The action remembers neither the track nor its price. AcceptPrompt looks at the
            // state and the selected track when the button is pressed, so both must stay the same
            // while the prompt is open.
            if (accept) accept->onClick = {[this] { AcceptPrompt(); }};
            if (cancel) cancel->onClick = {[this] { ClosePromptPanel(); }};
            MenuWidgets::Show(cancel, true);
        }
        break;
    }
    case State::Customize:
        // incartCr is worked out in UpdateCustomizeUI, so a change to the cart counts here only
        // after that page has been redrawn.
        if (PlayerData::currency < incartCr) {
            CreatePromptPanel("NOT ENOUGH CURRENCY", "You do not have enough currency to make this purchase");
            if (accept) accept->onClick = {[this] { ClosePromptPanel(); }};
            MenuWidgets::Show(cancel, false);
        } else {
            CreatePromptPanel("CONFIRM ACTION", "Do you really want to make this purchase?");
            if (accept) accept->onClick = {[this] { AcceptPrompt(); }};
            if (cancel) cancel->onClick = {[this] { ClosePromptPanel(); }};
            MenuWidgets::Show(cancel, true);
        }
        break;
    default:
        break;
    }
}

void Korvani_MenuManager::ChooseVehicle() {
    MenuAds::RunActions(AdManager::PageType::LvlSelection, 1, 0);
    // Stores the index counted from 0, unlike the ownership keys, which count from 1.
    Prefs::SetInt(ProfileKeys::SelectedVehicle, vehicleIndex);
    TrackSelect();
}

// ---------------------------------------------------------------------------------------------
// Model rotation and stat bars

void Korvani_MenuManager::RotateVehicle() {
    const MenuVehicle* shown = ShownVehicle();
    Object* model = shown ? shown->vehicle.get() : nullptr;
    // Scaling by the frame time keeps the turning speed the same at any frame rate; rotateDir sets
    // which way it goes.
    if (autoRotateVehicles && model) model->transform().Rotate({0, rotateSpeed * Time::deltaTime() * rotateDir, 0});
    // With dragging turned off, just the automatic rotation above is left.
    if (!rotateVehicleByDrag) return;

    if (Input::GetMouseButtonDown(0)) {
        const Camera* camera = Camera::main();
        if (!camera || !model) return;
        Vector3 origin, direction;
        camera->ScreenPointToRay(Input::mousePosition(), origin, direction);
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, 10000.0f, LayerMask::DefaultRaycastLayers, hit)) {
            // Pressing on the model stops its own rotation and starts a drag. autoRotateVehicles
            // is the live switch, while _autoRotate says whether rotation may resume afterwards.
            if (IsInModel(hit.collider, *model)) {
                autoRotateVehicles = false;
                raycastTarget = true;
            } else {
                raycastTarget = false;
                if (_autoRotate) autoRotateVehicles = true;
            }
        }
    } else if (Input::GetMouseButtonUp(0)) {
        // The release point as a share of the screen's width, with at least 1 as divisor so that a
        // width of 0 cannot divide. On a screen 1000 wide, 300 gives 0.3 and direction 1, while
        // 700 gives 0.7 and direction −1.
        const float x = Input::mousePosition().x / static_cast<float>(std::max(1, Screen::width()));
        // The direction changes only when the press began on the model, so raycastTarget must be
        // read before it is cleared below.
        if (raycastTarget) rotateDir = x < 0.5f ? 1.0f : -1.0f;
        if (_autoRotate) autoRotateVehicles = true;
        raycastTarget = false;
    } else if (raycastTarget && model && Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        // The touch movement already covers one frame, so it is not scaled by time. The minus sign
        // turns a move of 10 to the right into −10 about the vertical axis.
        if (touch.phase == TouchPhase::Moved) model->transform().Rotate({0, -touch.deltaPosition.x, 0});
    }
}

void Korvani_MenuManager::LerpStats() {
    const MenuVehicle* shown = ShownVehicle();
    if (!shown) return;
    // The share of the remaining distance covered this frame. At 0.02 seconds it is 0.06; a frame
    // of half a second would give 1.5, and the cap at 1 keeps the bar from overshooting.
    const float k = std::min(1.0f, 3.0f * Time::deltaTime());
    auto ease = [k](const Ref<Image>& bar, float target) {
        // From 0.2 towards 0.8 with a share of 0.06, the bar moves by 0.036. It slows down as it
        // gets near.
        if (bar) bar->fillAmount += (target - bar->fillAmount) * k;
    };
    ease(speed, shown->speed);
    ease(accel, shown->acceleration);
    ease(handling, shown->handling);
    ease(braking, shown->braking);
    // Drops the fraction without rounding, so 62.9 is shown as 62.
    auto whole = [](float v) { return std::to_string(static_cast<int>(std::trunc(v))); };
    // The stats are stored on the bars' scale and multiplied for display: a speed of 0.5 shows as
    // 250. The numbers change at once while the bars glide.
    MenuWidgets::SetText(speedValue, whole(shown->speed * 500));
    MenuWidgets::SetText(accelValue, whole(shown->acceleration * 100));
    MenuWidgets::SetText(handlingValue, whole(shown->handling * 10));
    MenuWidgets::SetText(brakingValue, whole(shown->braking * 100));
}

// ---------------------------------------------------------------------------------------------
// Paint and rims

void Korvani_MenuManager::Customize() {
    ButtonSFX();
    state = State::Customize;
    // The ownership flags have to match the shown vehicle before the page turns them into labels
    // and prices.
    CheckForUnlockedCustomizations();
    UpdateUI();
}

void Korvani_MenuManager::CheckForUnlockedCustomizations() {
    const MenuVehicle* shown = ShownVehicle();
    const std::string vehicle = shown ? shown->name : "";
    // Every flag is written, set or cleared, because a paint owned on one vehicle may still have
    // to be bought for another.
    for (VisualUpgrade& paint : bodyColors)
        paint.unlocked = Prefs::GetInt(ProfileKeys::BodyColor(paint.ID, vehicle), 0) == 1;
    for (VisualUpgrade& rim : rims) rim.unlocked = Prefs::GetInt(ProfileKeys::VehicleRim(rim.ID, vehicle), 0) == 1;
}

void Korvani_MenuManager::UpdateCustomizeUI() {
    ShowOnly(customizePanel);
    // A paint at 300 and a rim at 200 make 500; if the paint is already owned the total is 200.
    // Buy and AcceptPrompt charge by this sum.
    incartCr = bodyColPrice + rimPrice;
    for (const std::vector<VisualUpgrade>* list : {&bodyColors, &rims})
        for (const VisualUpgrade& offer : *list)
            MenuWidgets::SetText(offer.priceText, offer.unlocked ? "Owned" : Format::N0(offer.price));
    MenuWidgets::Show(colorsPanel, true);
    // Apply needs a pick that costs nothing and Buy needs a cost, so the two are not shown
    // together.
    MenuWidgets::Show(apply, incartCr < 1 && (selectedColorID != -1 || selectedRimID != -1));
    MenuWidgets::Show(buy, incartCr > 0);
    // Nothing picked yet: no cart and no "0" price.
    const bool picked = selectedColorID != -1 || selectedRimID != -1;
    MenuWidgets::Show(cart, picked);
    MenuWidgets::SetText(itemPrice, picked ? Format::N0(incartCr) : "");
    MenuWidgets::SetText(menuState, "CUSTOMIZE");
}

void Korvani_MenuManager::SelectColor(int c) {
    ButtonSFX();
    MenuVehicle* shown = ShownVehicle();
    // A vehicle without a body material cannot show paint, so the choice is dropped before the
    // cart or the page changes.
    if (!shown || !shown->vehicleBody) return;
    Preview(Paint(*this), shown, vehicleIndex, c);
    UpdateUI();
}

void Korvani_MenuManager::SelectRim(int r) {
    ButtonSFX();
    MenuVehicle* shown = ShownVehicle();
    if (!shown || !shown->VehicleRims) return;
    Preview(Rims(*this), shown, vehicleIndex, r);
    UpdateUI();
}

void Korvani_MenuManager::ApplyCartToShownVehicle() {
    // Despite their names, both selected fields hold list positions, as the Apply functions
    // expect; −1 means nothing was picked.
    if (selectedColorID != -1) ApplyColorCustomization(selectedColorID, vehicleIndex);
    if (selectedRimID != -1) ApplyRimCustomization(selectedRimID, vehicleIndex);
}

void Korvani_MenuManager::ApplyCustomizationChanges() {
    // Comes before Back because applying clears the remembered textures, so a later revert has
    // nothing to put back.
    ApplyCartToShownVehicle();
    Back();
}

void Korvani_MenuManager::ApplyColorCustomization(int bodyCol, int tovehicleIndex) {
    Apply(Paint(*this), menuVehicles, bodyCol, tovehicleIndex);
}

void Korvani_MenuManager::ApplyRimCustomization(int rimIndex, int tovehicleIndex) {
    Apply(Rims(*this), menuVehicles, rimIndex, tovehicleIndex);
}

void Korvani_MenuManager::LoadCustomizations() {
    // Puts the saved looks on all vehicles, not just the shown one. The keys are built from the
    // vehicle's name, so names must be unique or two vehicles would share one choice.
    for (size_t v = 0; v < menuVehicles.size(); ++v) {
        const std::string& name = menuVehicles[v].name;
        if (Prefs::HasKey(ProfileKeys::CurrentBodyColor(name)))
            ApplyColorCustomization(Prefs::GetInt(ProfileKeys::CurrentBodyColor(name)), static_cast<int>(v));
        if (Prefs::HasKey(ProfileKeys::CurrentRim(name)))
            ApplyRimCustomization(Prefs::GetInt(ProfileKeys::CurrentRim(name)), static_cast<int>(v));
    }
}

void Korvani_MenuManager::RevertCustomizationChanges() {
    MenuVehicle* shown = ShownVehicle();
    // The saved texture goes to the vehicle shown now, so this must run while vehicleIndex still
    // points at the previewed one. After Apply there is nothing saved and the new look stays.
    if (lastColTex && shown && shown->vehicleBody) shown->vehicleBody->mainTexture = lastColTex;
    if (lastRimTex && shown && shown->VehicleRims) shown->VehicleRims->mainTexture = lastRimTex;
    incartCr = bodyColPrice = rimPrice = 0;
    selectedColorID = selectedRimID = -1;
    // Preview saves a texture only when none is held. One left over here would keep the next
    // vehicle's original from being saved and could later be put on the wrong model.
    lastColTex = nullptr;
    lastRimTex = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The confirmation prompt

void Korvani_MenuManager::CreatePromptPanel(const std::string& title, const std::string& prompt) {
    // Sets the texts and opens the panel but leaves the buttons alone; callers must set their
    // actions and whether cancel is shown.
    MenuWidgets::SetText(promptTitle, title);
    MenuWidgets::SetText(promptText, prompt);
    MenuWidgets::Show(promptPanel, true);
}

void Korvani_MenuManager::AcceptPrompt() {
    const StoreTransaction purchase;  // paid and owned, or neither
    if (state == State::Customize) {
        // The total is charged before ClosePromptPanel, whose revert sets it to zero.
        PlayerData::DeductCurrency(incartCr);
        ApplyCartToShownVehicle();
        Back();
    } else if (state == State::TrackSelect || state == State::QuickRace) {
        if (MenuTrack* track = SelectedTrack()) {
            PlayerData::DeductCurrency(track->price);
            track->unlocked = true;
            PlayerData::Unlock(track->name);
        }
    }
    UpdateUI();
    // Closing also runs the revert. After a purchase the remembered textures are gone, so this
    // just empties the cart.
    ClosePromptPanel();
}

void Korvani_MenuManager::ClosePromptPanel() {
    MenuWidgets::Show(promptPanel, false);
    // Closing by any button drops the preview and the cart, even when the prompt only said that
    // the currency was too low. It runs before UpdateUI so that the page is drawn with an empty
    // cart.
    RevertCustomizationChanges();
    UpdateUI();
}

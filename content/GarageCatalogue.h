#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "vehicles/RickshawTuning.h"

class Object;
class Scene;
class Texture;
class Transform;
struct Material;

// One vehicle of the garage, in garage order (the first is owned from the start).
struct GarageVehicle {
    std::string name;          // display name; also the vehicle part of the paint and rim keys
    std::string resourceName;  // template under "PlayerVehicles/" the race loads ("Rickshaw" ...)
    int price = 0;             // coins
    // Stat bar targets, 0..1, read off the tuning below.
    float speed = 0, acceleration = 0, handling = 0, braking = 0;
    Color paint;               // body colour of the vehicle's own livery
    Color trim;                // the livery's second colour
    Color canopy;              // the canvas roof
    RickshawTuning tuning;
};

// A body paint or a set of rims: bought with currency, owned per vehicle.
struct GarageLook {
    std::string name;  // label
    int ID = 0;        // ownership keys and selection buttons; unique within its list
    int price = 0;     // currency
    Color color;       // the paint, or the rims' metal
};

// The garage's catalogue: five three-wheelers with their own tuning, six paints and six rims
// with a look on every vehicle, and the loading page's pictures.
//
// Each vehicle has one body and one rim material, shared by its race template and its garage
// display model (RacerTemplates registers the templates, "PlayerVehicles/<resourceName>"), so the paint and rims chosen in the garage (which change those materials'
// textures) are what the race shows.
class GarageCatalogue {
public:
    static const std::vector<GarageVehicle>& Vehicles();
    static const std::vector<GarageLook>& Paints();
    static const std::vector<GarageLook>& Rims();

    // The shared materials of vehicle v (garage order); they start with the vehicle's own livery
    // and plain steel rims.
    static std::shared_ptr<Material> BodyMaterial(int v);
    static std::shared_ptr<Material> RimMaterial(int v);
    // Paint p (list position) as it looks on vehicle v: the paint in the vehicle's livery pattern.
    static std::shared_ptr<Texture> PaintTexture(int p, int v);
    // Rims r (list position) on vehicle v: the metal in the vehicle's spoke pattern.
    static std::shared_ptr<Texture> RimTexture(int r, int v);

    // Sunny roadside scenes for the loading page, 16:9.
    static const std::vector<std::shared_ptr<Texture>>& LoadingPictures();

    // The look of vehicle v on root: body parts (the tub in the body material) and a rim in the
    // rim material inside every visual wheel node root already has.
    static void BuildLook(Object& root, int v);
    // The garage's display model of vehicle v under parent: the look, four visual wheels and a
    // collider over the body, so a press on the model can be told from one beside it. No physics
    // body: it stands still on its turntable.
    static Object* BuildDisplayModel(Scene& scene, int v, Transform* parent);
};

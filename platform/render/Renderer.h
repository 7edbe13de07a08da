#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/render/Material.h"

// Draws the object's mesh with one material per slot. Materials are shared between renderers
// (and with copies made by Instantiate) until materialInstances() makes them this renderer's own.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // This renderer's own copy of every slot (made on first call), so edits touch no other renderer.
    std::vector<Material*> materialInstances() {
        std::vector<const Material*>& owned = owned_.value;
        owned.resize(sharedMaterials.size(), nullptr);
        std::vector<Material*> out;
        for (size_t i = 0; i < sharedMaterials.size(); ++i) {
            // A slot reassigned since its copy was made holds a shared material again.
            if (!sharedMaterials[i] || owned[i] != sharedMaterials[i].get()) {
                sharedMaterials[i] = std::make_shared<Material>(sharedMaterials[i] ? *sharedMaterials[i] : Material{});
                owned[i] = sharedMaterials[i].get();
            }
            out.push_back(sharedMaterials[i].get());
        }
        return out;
    }
    // This renderer's own copy of slot 0, or null without materials.
    Material* material() {
        auto list = materialInstances();
        return list.empty() ? nullptr : list[0];
    }

private:
    // The instance this renderer made for each slot. A copy shares the original's materials and
    // owns none of them.
    ResetOnCopy<std::vector<const Material*>> owned_;
};

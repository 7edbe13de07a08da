/*
 * Gives each texture a sprite id on its first request and returns that id from then on. Pictures
 * are first made into a texture, then take the same path. An id goes to the overlay at once if one
 * is set; otherwise UseOverlay hands it over later.
 */
#include "scenes/MenuSprites.h"

#include <map>

#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/render/UIOverlayPass.h"

namespace {
struct Bank {
    std::map<const Texture*, int> ids;                       // texture → sprite id
    std::map<int, std::shared_ptr<const Texture>> textures;  // held, so an address is never reused
    std::map<std::shared_ptr<const Picture>, std::shared_ptr<Texture>> pictures;  // picture → its texture
    UIOverlayPass* overlay = nullptr;
};
Bank& bank() { return Runtime::currentState<Bank>(); }
}  // namespace

Image::Sprite MenuSprites::Of(const std::shared_ptr<Texture>& texture) {
    if (!texture) return {};
    Bank& b = bank();
    auto found = b.ids.find(texture.get());
    if (found == b.ids.end()) {
        // Nothing is erased from the map, so its size gives the next free id: the third texture
        // gets 102.
        const int id = kFirstId + static_cast<int>(b.ids.size());
        found = b.ids.emplace(texture.get(), id).first;
        b.textures[id] = texture;
        if (b.overlay) b.overlay->SetSprite(id, texture);
    }
    Image::Sprite sprite;
    sprite.texture = found->second;
    return sprite;
}

Image::Sprite MenuSprites::Of(const std::shared_ptr<const Picture>& picture) {
    if (!picture) return {};
    // A miss inserts an empty entry, and the reference lets the new texture be stored in it.
    std::shared_ptr<Texture>& texture = bank().pictures[picture];
    if (!texture) {
        texture = std::make_shared<Texture>(picture->width, picture->height, "Picture");
        texture->SetRawPixels(picture->rgba);
    }
    return Of(texture);
}

void MenuSprites::UseOverlay(UIOverlayPass* overlay) {
    Bank& b = bank();
    b.overlay = overlay;
    if (!overlay) return;
    for (const auto& [id, texture] : b.textures) overlay->SetSprite(id, texture);
}

/*
 * Keeps template builders and texts by path. The first load of a template runs its builder on a
 * new object in a separate scene that is created not live. Later loads return that same object
 * until it is destroyed.
 */
#include "platform/core/ResourceRegistry.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

ResourceRegistry::ResourceRegistry() : templates_(std::make_unique<Scene>("Templates", -1, false)) {}

ResourceRegistry::~ResourceRegistry() = default;

void ResourceRegistry::RegisterTemplate(std::string path, TemplateBuilder build) {
    // Registering a path again also forgets the object already built, so the next load runs the
    // new builder.
    entries_[std::move(path)] = Entry{std::move(build), nullptr};
}

void ResourceRegistry::RegisterText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }

Object* ResourceRegistry::LoadTemplate(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.built && !entry.built->destroyed()) return entry.built;
    // The object is named after the last path segment: "PlayerVehicles/Rickshaw" has its slash at
    // index 14, so the name is "Rickshaw".
    const size_t slash = path.rfind('/');
    Object* root = templates_->CreateObject(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    entry.build(*root);
    entry.built = root;
    return root;
}

std::optional<std::string> ResourceRegistry::LoadText(std::string_view path) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

bool ResourceRegistry::Has(std::string_view path) const { return entries_.contains(path) || texts_.contains(path); }

std::vector<std::string> ResourceRegistry::TemplatePaths(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [path, entry] : entries_)
        if (std::string_view(path).starts_with(prefix)) out.push_back(path);
    return out;
}

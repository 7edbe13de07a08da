#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Object;
class Scene;

// Named templates and texts ("PlayerVehicles/Rickshaw", "RacerNames"), filled by the content
// loaders. A template is built on first use into a scene that never runs, and copied into the
// game with Object::Instantiate.
class ResourceRegistry {
public:
    using TemplateBuilder = std::function<void(Object& root)>;

    ResourceRegistry();
    ~ResourceRegistry();

    void RegisterTemplate(std::string path, TemplateBuilder build);
    void RegisterText(std::string path, std::string text);
    // The template at path, built now if needed; null when there is none.
    Object* LoadTemplate(std::string_view path);
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Has(std::string_view path) const;
    // Every registered template path starting with prefix, sorted.
    std::vector<std::string> TemplatePaths(std::string_view prefix = "") const;
    Scene& templateScene() { return *templates_; }

private:
    struct Entry {
        TemplateBuilder build;
        Object* built = nullptr;
    };
    std::unique_ptr<Scene> templates_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::string, std::less<>> texts_;
};

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

// Progress of an asynchronous scene load. progress runs 0 → 0.9 while the scene is built (one
// build step per frame) and reaches 1 with isDone when it is activated; with
// allowSceneActivation false the load waits at 0.9.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes by name and build index (registration order), the active scene, and the scene of
// objects that survive loads. Loads swap scenes at the end of the frame.
class SceneManager {
public:
    using BuildStep = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Registers a scene built by the given steps; its build index is the registration order.
    void Register(std::string name, std::vector<BuildStep> steps);
    void Register(std::string name, BuildStep build) { Register(std::move(name), std::vector<BuildStep>{std::move(build)}); }
    int sceneCountInBuildSettings() const { return static_cast<int>(definitions_.size()); }
    std::vector<std::string> SceneNames() const;
    std::optional<int> BuildIndexOf(std::string_view name) const;

    // Requests a load at the end of this frame. Unknown names or indices are logged and ignored
    // (false is returned).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds and activates a scene at once (boot, tests); false for an unknown name.
    bool LoadSceneNow(std::string_view name);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Where new objects go: the scene being built during a load, else the active scene.
    Scene& sceneForNewObjects() { return building_ ? *building_ : *active_; }
    // The live scenes, persistent one first.
    std::vector<Scene*> liveScenes();

    // Called with the newly active scene after every load, while owner lives.
    void AddSceneLoadedListener(const Trackable& owner, std::function<void(Scene&)> listener);

    // End-of-frame work: advances an asynchronous load by one step, or performs a pending load.
    void ProcessLoads();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* s : liveScenes())
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : liveScenes())
            for (T* t : s->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }
    Object* FindWithTag(std::string_view tag);

private:
    struct Definition {
        std::string name;
        std::vector<BuildStep> steps;
    };
    struct Load {
        int index;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
        std::unique_ptr<Scene> scene;
        size_t stepsDone = 0;
    };
    struct Listener {
        Ref<Trackable> owner;
        std::function<void(Scene&)> call;
    };
    void BuildStepOf(Load& load);
    void Activate(std::unique_ptr<Scene> scene);

    std::vector<Definition> definitions_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::optional<Load> pending_;
    std::vector<Listener> listeners_;
};

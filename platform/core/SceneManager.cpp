/*
 * Holds the scene definitions and swaps the active scene for a newly built one. A load request
 * only fills the single pending slot; ProcessLoads, called at the end of each frame, builds the
 * scene from its steps and activates it. LoadSceneNow does both at once and bypasses the slot. All
 * these paths end in Activate, which tears down the old scene, wakes the new one and then tells
 * the listeners. The persistent scene is left alone by all of this.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      active_(std::make_unique<Scene>("Untitled", -1, true)) {}

SceneManager::~SceneManager() {
    // The active scene goes first, so the persistent one still exists during its teardown.
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(std::string name, std::vector<BuildStep> steps) {
    if (BuildIndexOf(name)) {
        Log::Error("Scene '" + name + "' is registered twice");
        return;
    }
    // Definitions are only ever appended, so a build index stays valid once given out.
    definitions_.push_back({std::move(name), std::move(steps)});
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const Definition& d : definitions_) names.push_back(d.name);
    return names;
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < definitions_.size(); ++i)
        if (definitions_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool SceneManager::LoadScene(std::string_view name) {
    const auto index = BuildIndexOf(name);
    if (!index) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    return LoadScene(*index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return false;
    }
    // The null operation marks a plain load, whose scene is made in ProcessLoads. A later request
    // in the same frame replaces this one, and it also replaces an asynchronous load in progress.
    pending_ = Load{buildIndex, nullptr, nullptr};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const auto index = BuildIndexOf(name);
    if (!index) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return LoadSceneAsync(*index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    const Definition& d = definitions_[static_cast<size_t>(buildIndex)];
    // The scene is not live, so its components get no lifecycle calls while its steps are spread
    // over several frames.
    pending_ = Load{buildIndex, operation, std::make_unique<Scene>(d.name, buildIndex, false)};
    return operation;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const auto index = BuildIndexOf(name);
    if (!index) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    const Definition& d = definitions_[static_cast<size_t>(*index)];
    // A load already pending stays pending, and will replace this scene when ProcessLoads performs
    // it.
    Load load{*index, nullptr, std::make_unique<Scene>(d.name, *index, false)};
    while (load.stepsDone < d.steps.size()) BuildStepOf(load);
    Activate(std::move(load.scene));
    return true;
}

std::vector<Scene*> SceneManager::liveScenes() { return {persistent_.get(), active_.get()}; }

void SceneManager::AddSceneLoadedListener(const Trackable& owner, std::function<void(Scene&)> listener) {
    listeners_.push_back({Ref<Trackable>(const_cast<Trackable*>(&owner)), std::move(listener)});
}

Object* SceneManager::FindWithTag(std::string_view tag) {
    for (Scene* s : liveScenes())
        if (Object* o = s->FindWithTag(tag)) return o;
    return nullptr;
}

void SceneManager::BuildStepOf(Load& load) {
    const Definition& d = definitions_[static_cast<size_t>(load.index)];
    // Set only while a step runs, so sceneForNewObjects gives this scene to the step and the
    // active scene to game code running between steps.
    building_ = load.scene.get();
    d.steps[load.stepsDone](*load.scene);
    building_ = nullptr;
    ++load.stepsDone;
}

void SceneManager::ProcessLoads() {
    if (!pending_) return;
    const Definition& d = definitions_[static_cast<size_t>(pending_->index)];
    if (!pending_->operation) {
        // A plain load builds the whole scene now, at the end of the frame that asked for it.
        Load load = std::move(*pending_);
        // Emptied before any step or lifecycle hook runs, so a load requested by one of them is
        // kept for the next ProcessLoads.
        pending_.reset();
        load.scene = std::make_unique<Scene>(d.name, load.index, false);
        while (load.stepsDone < d.steps.size()) BuildStepOf(load);
        Activate(std::move(load.scene));
        return;
    }
    Load& load = *pending_;
    if (load.stepsDone < d.steps.size()) {
        BuildStepOf(load);
        // With four steps the first call gives 0.9 × 1/4 = 0.225 and the fourth 0.9. Activation
        // comes in the fifth call at the earliest. A scene without steps skips this branch, so the
        // division is never by zero.
        load.operation->progress = 0.9f * static_cast<float>(load.stepsDone) / static_cast<float>(d.steps.size());
        return;
    }
    load.operation->progress = 0.9f;
    if (!load.operation->allowSceneActivation) return;
    // Taken out first because the reset destroys the Load that the reference points to.
    auto operation = load.operation;
    auto scene = std::move(load.scene);
    pending_.reset();
    Activate(std::move(scene));
    operation->progress = 1;
    // Set after Activate, so hooks and listeners running inside it still see progress 0.9 and
    // isDone false.
    operation->isDone = true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old objects get their OnDisable and OnDestroy while active_ still refers to their scene,
    // and before any hook of the new scene runs.
    active_->DestroyAll();
    active_ = std::move(scene);
    active_->Activate();
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // Called from a copy: a listener that adds listeners grows the list (they hear the next load).
    const std::vector<Listener> listeners = listeners_;
    // The owner is tested again before each call, since an earlier listener may have destroyed it.
    for (const Listener& l : listeners)
        if (l.owner) l.call(*active_);
}

/*
 * Loads the main menu scene as soon as it starts.
 */
#include "scenes/BootLoader.h"

#include "common/SceneNames.h"
#include "platform/core/Runtime.h"

void BootLoader::Start() { Runtime::current()->scenes().LoadScene(SceneNames::MainMenu); }

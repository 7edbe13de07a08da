#include "scenes/BootLoader.h"

#include "platform/core/Runtime.h"

void BootLoader::Start() { Runtime::current()->scenes().LoadScene("MainMenu"); }

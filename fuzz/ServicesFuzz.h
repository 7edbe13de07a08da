#pragma once
// The advert manager and the configuration reader on a scene of their own, as the boot makes
// them, for the configuration readers' fuzz targets. No engine: nothing is downloaded.
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "services/AdManager.h"
#include "services/XMLReader.h"

struct ServicesFuzz {
    ServicesFuzz() {
        runtime.scenes().Register("Boot", [](Scene&) {});
        runtime.scenes().LoadSceneNow("Boot");
        Object* object = runtime.scenes().activeScene().CreateObject("AdManager");
        ads = object->AddComponent<AdManager>();
        reader = object->AddComponent<XMLReader>();
        reader->packageName = "com.rickshawrally.game";
        reader->serverBase = "http://127.0.0.1/";
    }
    Runtime runtime;
    AdManager* ads = nullptr;
    XMLReader* reader = nullptr;
};

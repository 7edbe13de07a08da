/*
 * Cycles its object through three named viewpoints by delayed calls: each step moves it, then
 * schedules the next, and the third schedules the first again.
 */
#include "race_ui/StartingCamera.h"

#include "platform/core/Scene.h"

StartingCamera::StartingCamera() {
    // Each step is scheduled by this string rather than by pointer, so a renamed step must change
    // here and in the Invoke call that names it.
    DefineInvokable("SetToCamPos1", &StartingCamera::SetToCamPos1);
    DefineInvokable("SetToCamPos2", &StartingCamera::SetToCamPos2);
    DefineInvokable("SetToCamPos3", &StartingCamera::SetToCamPos3);
}

void StartingCamera::FindCamPos() {
    const Scene& scene = *gameObject().scene();
    CamPos1 = scene.Find("CamPos1");
    CamPos2 = scene.Find("CamPos2");
    CamPos3 = scene.Find("CamPos3");
    SetToCamPos1();
}

void StartingCamera::SetToCamPos1() {
    MoveTo(CamPos1);
    Invoke("SetToCamPos2", kStepSeconds);
}

void StartingCamera::SetToCamPos2() {
    MoveTo(CamPos2);
    Invoke("SetToCamPos3", kStepSeconds);
}

void StartingCamera::SetToCamPos3() {
    MoveTo(CamPos3);
    Invoke("SetToCamPos1", kStepSeconds);
}

void StartingCamera::MoveTo(const Ref<Object>& viewpoint) {
    if (const Object* point = viewpoint.get())
        transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}

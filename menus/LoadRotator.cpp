/*
 * Turns by elapsed time, so a 0.02 second frame adds -4.5 degrees.
 */
#include "menus/LoadRotator.h"

#include "platform/core/Time.h"

void LoadRotator::Update() { transform().Rotate({0, 0, kDegreesPerSecond * Time::deltaTime()}); }

/*
 * Looks the generator up in the current runtime on every call.
 */
#include "platform/core/Random.h"

#include "platform/core/Runtime.h"

RandomGenerator& Random::generator() { return Runtime::currentState<RandomGenerator>(); }

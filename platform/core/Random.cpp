#include "platform/core/Random.h"

RandomGenerator& Random::generator() {
    static RandomGenerator shared;
    return shared;
}

/*
 * Registers the computer racers' names as one text, with a newline after the last name too, so
 * splitting on newlines yields an empty final piece.
 */
#include "content/RacerNamesContent.h"

#include "platform/core/ResourceRegistry.h"

void RacerNamesContent::Register(ResourceRegistry& resources) {
    resources.RegisterText("RacerNames",
                           "Arjun\nMeera\nRaju\nPriya\nVikram\nLakshmi\nSanjay\nAnita\nFaisal\nDivya\n"
                           "Gopal\nKavita\nRavi\nSunita\nImran\nNeha\nBalu\nJaya\nKiran\nPooja\n"
                           "Mohan\nRekha\nSuresh\nZoya\n");
}

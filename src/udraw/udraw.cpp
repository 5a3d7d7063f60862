#include "udraw.h"

#include <functional>

namespace Udraw {

DieRoller &roller()
{
    static DieRoller roller;
    return roller;
}

DiceChain &chain()
{
    static DiceChain chain(std::ref(roller()));
    return chain;
}

} // namespace Udraw

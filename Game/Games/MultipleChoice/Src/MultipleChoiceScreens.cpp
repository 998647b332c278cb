#include "Vandrel/MultipleChoice/MultipleChoiceScreens.h"

namespace Vandrel
{

void MultipleChoiceScreens::install()
{
    // No multiple-choice game is playable yet: the stages keep their stand-ins.
}

} // namespace Vandrel

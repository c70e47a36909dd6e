// The scrambler's settings: built-in defaults, overridable under the product key. Layer: platform/rtl.
#include "platform/rtl/ScramblerSettings.h"

TScramblerSettings ScramblerSettings()
{
    return TScramblerSettings {};
}

/*
 * Maps each IntentField to its Java constant name and to the string Android defines for it,
 * through two switches that must cover the same enumerators.
 */
#include "platform/device/android_bridge.h"

namespace velmora {

const char* IntentFieldName(IntentField field) {
    switch (field) {
        case IntentField::ActionSend:
            return "ACTION_SEND";
        case IntentField::ActionMediaMounted:
            return "ACTION_MEDIA_MOUNTED";
        case IntentField::ExtraSubject:
            return "EXTRA_SUBJECT";
        case IntentField::ExtraTitle:
            return "EXTRA_TITLE";
        case IntentField::ExtraText:
            return "EXTRA_TEXT";
        case IntentField::ExtraStream:
            return "EXTRA_STREAM";
    }
    // Reached only for a value outside the enumerators. The switch has no default case, which lets
    // compilers warn when a new enumerator is not handled here; the same holds for
    // IntentFieldValue.
    return "";
}

const char* IntentFieldValue(IntentField field) {
    switch (field) {
        case IntentField::ActionSend:
            return "android.intent.action.SEND";
        case IntentField::ActionMediaMounted:
            return "android.intent.action.MEDIA_MOUNTED";
        case IntentField::ExtraSubject:
            return "android.intent.extra.SUBJECT";
        case IntentField::ExtraTitle:
            return "android.intent.extra.TITLE";
        case IntentField::ExtraText:
            return "android.intent.extra.TEXT";
        case IntentField::ExtraStream:
            return "android.intent.extra.STREAM";
    }
    return "";
}

}  // namespace velmora

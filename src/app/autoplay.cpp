/*
 * Starts the session, returns 1 with a message if that fails, and otherwise lets the autoplay run
 * on the session's engine decide the exit status.
 */
#include "app/autoplay.h"

#include <ostream>

#include "app/game_session.h"
#include "autoplay/autoplay.h"
#include "platform/core/frame_driver.h"

namespace velmora {

int PlayBuiltIn(GameSession& session, std::ostream& out) {
    std::string error = session.Start();
    if (!error.empty()) {
        out << "autoplay: the game cannot start: " << error << "\n";
        return 1;
    }
    FrameDriver driver(session.GetEngine());
    return RunAutoplay(session.GetEngine(), driver, out);
}

}  // namespace velmora

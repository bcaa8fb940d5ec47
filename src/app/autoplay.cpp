/*
 * Starts a session, sets up the optional frame log and the optional off-screen drawing, then lets
 * RunAutoplay play the game and returns its status. A failure in any of these preparations, or in
 * writing out the log at the end, is reported to out and gives 1 instead.
 */
#include "app/autoplay.h"

#include <ostream>

#include "app/frame_meter.h"
#include "app/game_session.h"
#include "app/offscreen_view.h"
#include "autoplay/autoplay.h"
#include "platform/core/frame_driver.h"

namespace velmora {

int PlayBuiltIn(GameSession& session, std::ostream& out) {
    std::string error = session.Start();
    if (!error.empty()) {
        out << "autoplay: the game cannot start: " << error << "\n";
        return 1;
    }
    Engine& engine = session.GetEngine();
    std::unique_ptr<FrameMeter> meter = OpenFrameLog(engine, session.GetOptions().frameLog, error);
    if (!error.empty()) {
        out << "autoplay: " << error << "\n";
        return 1;
    }
    std::unique_ptr<OffscreenView> view;
    if (session.GetOptions().draw) {
        view = OffscreenView::Create(engine, session.RenderOptions(), error);
        if (!view) {
            out << "autoplay: cannot draw: " << error << "\n";
            return 1;
        }
        // The callback holds meter by reference; meter is declared before view, so it outlives it.
        // Without a frame log it is null and idle time is dropped.
        view->DrawEveryFrame(&session.Photos(), [&meter](double ms) {
            if (meter) meter->AddIdle(ms);
        });
    }
    FrameDriver driver(engine);
    const int status = RunAutoplay(session.GetEngine(), driver, out);
    if (std::string logError = meter ? meter->CloseLog() : ""; !logError.empty()) {
        out << "autoplay: " << logError << "\n";
        return 1;
    }
    return status;
}

}  // namespace velmora

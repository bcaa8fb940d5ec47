/*
 * Builds the scene inside the constructor's Load callback and hands the tests plain pointers to
 * its objects. One bar image is shared by the feet and by the cleaning tools on the shower and the
 * towel, so every stage moves the same fill. Whether a tool is offered is held in its collider's
 * enabled flag, which Offered reads and EnableTool sets to skip earlier stages. Work places a tool
 * on the feet without the pointer and steps frames through the driver inherited from GameWorld.
 */
#pragma once
// The foot wash on a small scene built in code: the feet with their dirt, foam and wet layers,
// one water drop, the six tools at home below the feet (only the soap offered), the progress bar
// and the next-level button.
#include <functional>
#include <string>

#include "game/game_world.h"
#include "levels/blink_animation.h"
#include "levels/foot_wash/cleaning_tool.h"
#include "levels/foot_wash/feet_colider.h"
#include "levels/move_tool.h"
#include "platform/anim/particle_system.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"

namespace velmora::testing {

struct FootWash : GameWorld {
    FeetColider* feet = nullptr;
    Image* bar = nullptr;
    // These have no initial values; the build callback sets each of them, and nothing here frees
    // them.
    GameObject *soap, *sponge, *handle, *shower, *water, *gel, *towel, *drop, *next, *dust, *foam,
        *wet;

    // Home is at y -4, while the feet's box ends at -2, so a waiting tool lies off the feet.
    static GameObject* Tool(Scene& s, const std::string& name, float x, bool offered,
                            GameObject* parent = nullptr) {
        GameObject* o = s.CreateObject(name, parent);
        o->SetLocalPosition({x, -4, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetEnabled(offered);
        o->AddComponent<BlinkAnimation>()->SetEnabled(false);
        o->AddComponent<MoveTool>();
        return o;
    }

    FootWash() {
        Load([this](Scene& s) {
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* frame = s.CreateObject("BarFrame", canvas);
            bar = s.CreateObject("Bar", frame)->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            bar->SetFillAmount(0);
            next = s.CreateObject("Next", canvas);
            next->AddComponent<Button>()->interactable = false;
            next->SetActive(false);

            GameObject* f = s.CreateObject("Feet");
            // Centred on the origin, the box spans -2 to 2 both ways, which is why the tests use
            // (0, 0) as the spot on the feet.
            f->AddComponent<BoxCollider2D>()->size = {4, 4};
            dust = Layer(s, "Dust", 1, f);
            // The foam starts clear, so any alpha above 0 proves that the soap has worked.
            foam = Layer(s, "Foam", 0, f);
            wet = Layer(s, "Wet", 1, f);
            soap = Tool(s, "Soap", -6, true);
            sponge = Tool(s, "Sponge", -4, false);
            handle = Tool(s, "Handle", -2, false);
            shower = s.CreateObject("Shower", handle);
            shower->SetLocalPosition({0, -1, 0});  // the spray hangs below the handle
            // This collider stays enabled from the start; offering the shower means enabling the
            // handle's.
            shower->AddComponent<BoxCollider2D>();
            water = s.CreateObject("Water", handle);
            water->AddComponent<ParticleSystem>();
            water->SetActive(false);
            handle->GetComponent<MoveTool>()->ShowerEffect = water;
            gel = Tool(s, "Gel", 0, false);
            towel = Tool(s, "Towel", 2, false);
            drop = Layer(s, "Drop", 0, f);
            drop->SetTag("WaterBubble");
            // The drop can't be touched until the gel stage enables its collider.
            drop->AddComponent<BoxCollider2D>()->SetEnabled(false);

            // Added after the tools and layers because it is wired to them.
            feet = f->AddComponent<FeetColider>();
            feet->NextLevelImg = bar;
            feet->cleaningSpeed = 0.02f;
            feet->DustFoot = dust;
            feet->SoapOnFoot = foam;
            feet->WaterBubbles = {drop};
            feet->FirstToActivate = sponge;
            feet->SecondToActivate = handle;
            feet->ThirdToActivate = gel;
            // The handle is listed twice because the shower works twice, before the gel and again
            // after it.
            feet->ActivateNext = handle;
            feet->ShowerEffect = water;
            // The component sits on the shower, not on its handle, since the spray is the part
            // that touches.
            for (GameObject* tool : {shower, towel}) {
                auto* ct = tool->AddComponent<CleaningTool>();
                ct->cleanSpeed = 0.05f;
                ct->NextLvlImg = bar;
                ct->WetFeet = wet;
                ct->SecondToActivate = towel;
                ct->NextToactivate = next;
            }
        });
    }
    bool Offered(GameObject* tool) { return tool->GetComponent<BoxCollider2D>()->Enabled(); }
    void EnableTool(GameObject* tool) { tool->GetComponent<BoxCollider2D>()->SetEnabled(true); }
    // Holds a tool on the feet until the condition holds, then lifts it back home.
    bool Work(GameObject* tool, const std::function<bool()>& done, int maxFrames = 2000) {
        // A child tool is moved by its parent: with the handle at the origin the shower is at (0,
        // -1), still inside the feet's box.
        GameObject* mover = tool->Parent() ? tool->Parent() : tool;
        Vec3 home = mover->Position();
        mover->SetPosition({0, 0, 0});
        bool ok = driver.Until(done, maxFrames);
        // The tool goes home even after a timeout, and the two frames after it let the contact end
        // before the caller goes on.
        mover->SetPosition(home);
        driver.Frames(2);
        return ok;
    }
};

}  // namespace velmora::testing

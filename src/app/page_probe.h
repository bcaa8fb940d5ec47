#pragma once
// The browser page's test hook (page_probe_web.cpp): answers on the engine given here.
namespace velmora {

class Engine;
void ProbeEngine(Engine& engine);

}  // namespace velmora

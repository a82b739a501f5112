// Where the game's input comes from: the player's, as it comes in, unless a demo is recorded or played back.
#include "platform/events.h"

namespace platform {

static const EventSource* source = &liveEvents;

void useEventSource(const EventSource& events) { source = &events; }

bool pollEvent(GameEvent* event) { return source->poll(event); }
void waitEvent(GameEvent* event) { source->wait(event, kWaitUnlimited); }
void waitEventFor(GameEvent* event, uint32_t limitMs) { source->wait(event, limitMs); }
const uint8_t* keyState() { return source->keys(); }
void dropEvents(int limit) { source->drop(limit); }

}  // namespace platform

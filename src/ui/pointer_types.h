#pragma once

// Registers the pointer behaviours (listeners, long press, the input checker and limit, the
// tutorial masks, buttons and gray setters, the event trigger for the scripts) with the type
// registry and makes them addable by name. Safe to call more than once.
void RegisterPointerTypes();

/*
 * Discards every event: Log has an empty body and stores nothing.
 */
#include "engine/dc_manager.h"

void DcManager::Log(const std::string&, const Parameters&) {}

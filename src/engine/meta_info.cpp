#include "engine/meta_info.h"

#include "runtime/device/device_info.h"

std::string MetaInfo::GetUdid(const std::string&) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string MetaInfo::GetUdidv2(const std::string&) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string MetaInfo::GetUdidv3(const std::string&) { return rt::DeviceInfo::UniqueIdentifier(); }

std::string MetaInfo::PeekUDID(const std::string&) { return rt::DeviceInfo::UniqueIdentifier(); }

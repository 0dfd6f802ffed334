#pragma once

#include <cstdint>

#include "engine/write_once.h"

namespace Tessary {

// The engine's tunables.
class EngineConfig {
 public:
  // The automatic content resolution.
  static constexpr int Autofit_Resolution_Width = 1920;
  static constexpr int Autofit_Resolution_Height = 1080;
  // Package or asset loads one load task keeps in flight.
  static constexpr int Max_Asset_Load_Session_Count = 6;
  // Downloads one multi-file download task keeps in flight.
  static constexpr int Web_Max_Session_Count = 6;
  // Milliseconds; the version-check request uses it in whole seconds.
  static constexpr int Web_Response_TimeOut = 4000;
  // Milliseconds a file download may go without reading or writing.
  static constexpr int Web_ReadWrite_TimeOut = 8000;
  // Milliseconds a whole file download may take.
  static constexpr int WEB_DOWNLOAD_TIMEOUT = 30000;
  // The slowest file download or version check accepted: fewer than Web_Min_Transfer_Bytes
  // bytes within Web_Min_Transfer_Window milliseconds ends the attempt.
  static constexpr int Web_Min_Transfer_Bytes = 1024;
  static constexpr int Web_Min_Transfer_Window = 30000;
  // The largest version-check reply and the largest update index accepted, in bytes.
  static constexpr std::uint64_t Web_Max_Version_Reply = std::uint64_t{1} << 20;
  static constexpr std::uint64_t Web_Max_Update_Index = std::uint64_t{64} << 20;
  // Bytes of the download read buffer and of the key/value read buffer.
  static constexpr int Web_Buffer_Size = 4096;
  // Attempts per download.
  static constexpr int Web_Retry_Count = 3;
  // Downloads ask for compressed transfer.
  static constexpr bool Web_GZip = true;
  // Whether package file names carry their content hash. Start-up sets it once, to the negation
  // of develop mode. Main thread only.
  static inline WriteOnce<bool> PackagesNameWithGUID{false};

  EngineConfig() = delete;
};

}  // namespace Tessary

/*
 * Keeps, by camera instance id, the command buffers attached at each stage and a log of the
 * commands the camera's last render ran. A render calls BeginRender once to empty the log and then
 * Execute for each stage, which appends to it; without the first call the logs of two renders
 * would run together. A colour clear is the one command that touches the image here, and the rest
 * are only logged.
 */
#include "runtime/render/camera_command_buffers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace rt {
namespace {

struct Attached {
  std::map<CameraEvent, std::vector<std::shared_ptr<CommandBuffer>>> stages;
  // Each Run shares ownership of its buffer and holds the command by value, so the log stays
  // readable after the buffer is detached.
  std::vector<CameraCommandBuffers::Run> last_run;
};

// By the camera's instance id.
std::map<std::int64_t, Attached>& Cameras() {
  static std::map<std::int64_t, Attached> cameras;
  return cameras;
}

const Attached* Find(const Camera& camera) {
  auto found = Cameras().find(camera.GetInstanceID());
  return found == Cameras().end() ? nullptr : &found->second;
}

}  // namespace

void CameraCommandBuffers::Add(const Camera& camera, CameraEvent stage,
                               std::shared_ptr<CommandBuffer> buffer) {
  if (!buffer) return;
  Cameras()[camera.GetInstanceID()].stages[stage].push_back(std::move(buffer));
}

void CameraCommandBuffers::Remove(const Camera& camera, CameraEvent stage,
                                  const CommandBuffer* buffer) {
  auto found = Cameras().find(camera.GetInstanceID());
  if (found == Cameras().end()) return;
  auto& buffers = found->second.stages[stage];
  std::erase_if(buffers, [buffer](const auto& attached) { return attached.get() == buffer; });
}

std::vector<std::shared_ptr<CommandBuffer>> CameraCommandBuffers::Get(const Camera& camera,
                                                                      CameraEvent stage) {
  const Attached* attached = Find(camera);
  if (!attached) return {};
  auto found = attached->stages.find(stage);
  return found == attached->stages.end() ? std::vector<std::shared_ptr<CommandBuffer>>{}
                                         : found->second;
}

int CameraCommandBuffers::Count(const Camera& camera) {
  const Attached* attached = Find(camera);
  if (!attached) return 0;
  std::size_t count = 0;
  // Counts attachments and not distinct buffers: one buffer attached twice at a stage adds 2.
  for (const auto& [stage, buffers] : attached->stages) count += buffers.size();
  return static_cast<int>(count);
}

void CameraCommandBuffers::BeginRender(const Camera& camera) {
  auto found = Cameras().find(camera.GetInstanceID());
  if (found != Cameras().end()) found->second.last_run.clear();
}

void CameraCommandBuffers::Execute(const Camera& camera, CameraEvent stage, RenderTexture& image) {
  auto found = Cameras().find(camera.GetInstanceID());
  if (found == Cameras().end()) return;
  Attached& attached = found->second;
  // A copy, so a buffer attached or detached by what runs does not disturb this pass.
  const auto buffers = attached.stages[stage];
  for (const auto& buffer : buffers) {
    for (const auto& command : buffer->commands()) {
      // A clear without clearColor leaves the image as it is but is still logged below.
      if (command.kind == CommandBuffer::Kind::ClearRenderTarget && command.clearColor) {
        image.Clear(command.backgroundColor);
      }
      attached.last_run.push_back(Run{buffer, stage, command});
    }
  }
}

// Hands out the live log, which the camera's next BeginRender empties, so a caller that wants to
// keep it must copy it. A camera without an entry gets a shared empty list.
const std::vector<CameraCommandBuffers::Run>& CameraCommandBuffers::LastRun(const Camera& camera) {
  static const std::vector<Run> none;
  const Attached* attached = Find(camera);
  return attached ? attached->last_run : none;
}

}  // namespace rt

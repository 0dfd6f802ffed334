#include "engine/task.h"

#include "engine/exceptions.h"

namespace Tessary {

void Task::Run() { throw InvalidOperationException("Not Implement"); }

}  // namespace Tessary

#pragma once

#include <functional>
#include <string>

namespace rt::java {

// The Java side's own threads, on which the stand-in SDKs call back, as the phone's SDKs do.
// An exception leaving a thread's body is logged as Java reports an uncaught one, and the
// thread ends.
class JavaThreads {
 public:
  // Starts `body` on a new thread named `name`. Any thread.
  static void Start(std::string name, std::function<void()> body);
  // Waits until every Java thread started so far, and every one they start, has ended. Not
  // from a Java thread.
  static void JoinAll();
  // Whether the calling thread is one of them.
  static bool OnJavaThread();

  JavaThreads() = delete;
};

}  // namespace rt::java

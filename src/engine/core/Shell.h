#pragma once

#include <string>

namespace engine {

// The operating system's clipboard and web browser. The default goes through SDL; without a real video
// driver (headless runs, tests) it opens nothing and only logs. Tests install a recorder.
class Shell {
  public:
    virtual ~Shell() = default;

    // False when the system refused.
    virtual bool SetClipboardText(const std::string& text);
    virtual bool OpenURL(const std::string& url);

    // `shell` must outlive its use (null: the system's).
    static void Install(Shell* shell);
    static Shell& Get();
};

}  // namespace engine

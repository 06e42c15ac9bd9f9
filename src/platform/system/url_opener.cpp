#include "platform/system/url_opener.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/web_address.hpp"

namespace fa {

void UrlOpener::open_url(const std::string& url) {
  eng::Application::open_url(url);
  if (enabled_ && eng::is_web_url(url)) launch(url);
}

void UrlOpener::launch(const std::string& url) {
  // Everything the child needs is made before fork: after it only exec and _exit are safe.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    // A grandchild runs the opener, so it is never left as a zombie of ours: the child
    // exits at once and is reaped below, and the orphaned grandchild goes to init.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace fa

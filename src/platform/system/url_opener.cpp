#include "platform/system/url_opener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/web_address.hpp"

namespace fa {

namespace {

// The start of a URL for a message: a URL may be any length.
std::string shown(const std::string& url) { return url.size() > 80 ? url.substr(0, 77) + "..." : url; }

}  // namespace

void UrlOpener::open_url(const std::string& url) {
  if (!enabled_ || !eng::is_web_url(url)) return eng::Application::open_url(url);
  std::string why;
  // Only a URL handed to the opener counts as opened.
  if (launch(url, why)) return eng::Application::open_url(url);
  if (report_) report_("URL not opened: '" + shown(url) + "': " + why);
}

bool UrlOpener::launch(const std::string& url, std::string& why) {
  // Everything the child needs is made before fork: after it only exec, write and _exit
  // are safe. The grandchild writes why its exec failed into the pipe; a successful exec
  // closes the pipe unwritten.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    why = std::strerror(errno);
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    why = std::strerror(errno);
    ::close(pipe_fds[0]), ::close(pipe_fds[1]);
    return false;
  }
  if (child == 0) {
    // A grandchild runs the opener, so it is never left as a zombie of ours: the child
    // exits at once and is reaped below, and the orphaned grandchild goes to init.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      const int error = errno;
      (void)!::write(pipe_fds[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!::write(pipe_fds[1], &error, sizeof error);
    }
    _exit(0);
  }
  ::close(pipe_fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int error = 0;
  ssize_t n;
  do n = ::read(pipe_fds[0], &error, sizeof error);
  while (n < 0 && errno == EINTR);
  ::close(pipe_fds[0]);
  if (n <= 0) return true;
  why = "cannot run " + program + ": " + std::strerror(error);
  return false;
}

}  // namespace fa

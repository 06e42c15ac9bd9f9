#pragma once
// An OpenGL ES 3 context without any window: EGL on Mesa's surfaceless platform, drawing
// only into framebuffer objects. It works on machines without a display and without a GPU
// (Mesa's software rasteriser).
#include <memory>
#include <string>

#include "platform/render/gl_context.hpp"

namespace fa {

class EglContext : public GlContext {
 public:
  // A current context, or null with the reason in `error`.
  static std::unique_ptr<EglContext> create(std::string& error);
  ~EglContext() override;
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  void make_current() override;

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace fa

/*
 * Opens EGL on a display with no window system and makes an OpenGL ES 3 context current with no
 * surface, so drawing has to go to framebuffer objects. create() goes from display to
 * configuration to context, turning a failed step into null and a message. The resulting object
 * owns the context but not the display, and make_current() takes the thread back after another
 * context was used.
 */
#include "platform/render/egl_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdlib>

namespace fa {

namespace {

// Writes the low 16 bits as four digits, highest first, which is enough for EGL's error codes:
// 0x3009 gives "0x3009".
std::string hex(EGLint code) {
  static const char* digits = "0123456789abcdef";
  std::string s = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) s += digits[(code >> shift) & 0xf];
  return s;
}

EGLDisplay surfaceless_display() {
  auto get_platform_display =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // An extension's function has to be looked up at run time; a null pointer becomes
  // EGL_NO_DISPLAY, which create() reports.
  if (!get_platform_display) return EGL_NO_DISPLAY;
  return get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error) {
  // Without a GPU driver Mesa would otherwise probe hardware first; the software path is
  // the one every machine has. A caller's own setting wins.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  EGLDisplay display = surfaceless_display();
  if (display == EGL_NO_DISPLAY) {
    error = "EGL: no surfaceless display (EGL_MESA_platform_surfaceless missing)";
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = "EGL: cannot initialise the display (error " + hex(eglGetError()) + ")";
    return nullptr;
  }
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, config_attributes, &config, 1, &count);
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "EGL: OpenGL ES is not available";
    eglTerminate(display);
    return nullptr;
  }
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  // With no matching configuration, count is still 0 and the context is made without one, which
  // works as no EGL surface is ever drawn to.
  EGLContext context =
      eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
  if (context == EGL_NO_CONTEXT) {
    error = "EGL: cannot create an OpenGL ES 3 context (error " + hex(eglGetError()) + ")";
    eglTerminate(display);
    return nullptr;
  }
  // The object takes the context before eglMakeCurrent, so that the failure return below destroys
  // it through the destructor.
  std::unique_ptr<EglContext> out(new EglContext);
  out->display_ = display;
  out->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = "EGL: cannot make the context current without a surface (error " + hex(eglGetError()) + ")";
    return nullptr;
  }
  return out;
}

EglContext::~EglContext() {
  if (!display_) return;
  // A context that is still current would only be marked for deletion, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display is shared by every context of the process; terminating it would pull the
  // ground from under another renderer still alive (tests make several).
}

void EglContext::make_current() {
  if (eglGetCurrentContext() != context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

std::unique_ptr<GlContext> make_gl_context(std::string& error) { return EglContext::create(error); }

}  // namespace fa

/*
 * Takes the program from its arguments to its exit status. run_program first settles the options,
 * the scenes of the build list, the script and the output folder; play then builds a World,
 * connects platform, renderer, devices and trace to it and hands the commands to a Session. The
 * window, when asked for, opens after the commands have run, on the same World. Errors are printed
 * where they are noticed and passed on as a status: 2 when something needed for the run is missing
 * or bad, 1 when a check fails or a file is not written whole.
 */
#include "runner/program.hpp"
#include "engine/platform/file_checks.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/start.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/file_store.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/behaviour_types.hpp"
#include "runner/devices.hpp"
#include "runner/drawing.hpp"
#include "runner/options.hpp"
#include "runner/script_files.hpp"
#include "runner/session.hpp"
#include "runner/tour_summary.hpp"
#include "runner/trace_output.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/scene_loader.hpp"

#if FA_HAVE_WINDOW
#include "platform/window/run_desktop.hpp"
#endif

namespace fa {

namespace fs = std::filesystem;

// Looks for build.json and not just the folder, so an unrelated 'scenes' directory is passed over.
// For /opt/app/fascicolo-ar it tries /opt/app/scenes; a path that cannot be made absolute falls
// through to the source tree.
fs::path default_scenes_dir(const fs::path& executable) {
  std::error_code ec;
  fs::path beside = fs::absolute(executable, ec).parent_path() / "scenes";
  if (!ec && eng::is_file(beside / "build.json")) return beside;
  return fs::path(FA_SOURCE_DIR) / "scenes";
}

namespace {

// Has to run before install_devices, which may replace the application service and carries over
// the data paths and the mobile flag set here.
void set_up_platform(eng::World& world, const ProgramOptions& o) {
  auto& platform = world.platform();
  platform.set_codec(std::make_unique<PngCodec>());
  platform.application().set_data_paths(o.out, o.out);
  platform.application().set_mobile(o.mobile);
  platform.screen().set_size(o.screen_width, o.screen_height);
  platform.screen().set_orientation(o.orientation);
  world.scenes().set_async_duration(o.load_seconds);
  if (o.site) world.class_fields<start::Shared>().site_override = *o.site;
}

const char* level_text(eng::LogLevel l) {
  switch (l) {
    case eng::LogLevel::info: return "";
    case eng::LogLevel::warning: return "warning: ";
    case eng::LogLevel::error: return "error: ";
  }
  return "";
}

// A new kind of check has to be added here too, or the tour's summary will not count it.
size_t checks_in(const std::vector<Command>& commands) {
  return std::count_if(commands.begin(), commands.end(), [](const Command& c) {
    return std::holds_alternative<cmd::Expect>(c.action) || std::holds_alternative<cmd::ExpectApp>(c.action) ||
           std::holds_alternative<cmd::ExpectFile>(c.action) || std::holds_alternative<cmd::ExpectLog>(c.action);
  });
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With a status other than 0 the error has already been printed and the commands must not be
// played.
struct Scripted {
  std::vector<Command> commands;
  int status = 0;
};

Scripted read_commands(const ProgramOptions& o, const SceneFolder& folder, std::ostream& err) {
  Scripted s;
  // The window without a script opens the start screen for the user; there is no tour.
  if (o.window && !o.session) return s;
  try {
    // The tour lies beside the scenes folder: x/scenes goes with x/tour.
    s.commands = o.session ? load_script(*o.session, *o.session) : load_tour(folder.scenes.parent_path() / "tour");
    // Looks at the whole script before any of it is played, so a mistake it finds in the last line
    // is reported before the output folder is made.
    Session::check(s.commands);
  } catch (const ScriptError& e) {
    err << "fascicolo-ar: " << e.what() << "\n";
    s.status = 2;
  }
  return s;
}

// Without window support this returns 2, which becomes the exit status although the commands have
// already run.
int open_window(eng::World& world, const SceneLoader& loader, bool camera, std::ostream& err) {
#if FA_HAVE_WINDOW
  DesktopOptions desktop;
  desktop.assets = loader.folder().assets;
  // The app's own hint asks to frame a page: without a camera the user must hear why
  // nothing happens, and what to do.
  if (!camera)
    desktop.notice = notice_image({"Nessuna fotocamera: i tasti 1-0 e Q-O mostrano le pagine.",
                                   "Per usarne una: fascicolo-ar --window --camera /dev/video0"});
  return run_desktop(world, desktop, err);
#else
  (void)world;
  (void)loader;
  (void)camera;
  err << "fascicolo-ar: this build has no window (it needs libsdl2-dev and libvorbis-dev)\n";
  return 2;
#endif
}

// A log that could not be written whole (a full disk) is said once, when the run ends.
bool log_written(std::ofstream& log_file, const ProgramOptions& o, std::ostream& err) {
  if (!o.log_file) return true;
  // The stream keeps its error state, so the test after the flush shows earlier failed writes as
  // well as this last one.
  log_file.flush();
  if (log_file) return true;
  err << "fascicolo-ar: cannot write the log file '" << *o.log_file << "' (is the disk full?); the log is incomplete\n";
  return false;
}

// Files that could not be written: each writer said why as it failed; the run says how many.
bool all_written(eng::World& world, int frame_failures, bool sheet_written, std::ostream& err) {
  const auto& failed = world.platform().files().failed();
  if (failed.empty() && frame_failures == 0 && sheet_written) return true;
  // Two failed files, one failed frame and a missing sheet give 2 + 1 + 1 = 4. Only the first
  // failed file is named.
  err << "fascicolo-ar: " << failed.size() + size_t(frame_failures) + (sheet_written ? 0 : 1)
      << " file(s) could not be written";
  if (!failed.empty()) err << " (" << failed.front() << ")";
  err << "\n";
  return false;
}

int play(const ProgramOptions& o, const SceneLoader& loader, const std::vector<std::string>& build,
         const std::vector<Command>& commands, std::ostream& out, std::ostream& err) {
  std::ofstream log_file;
  if (o.log_file) {
    // The output folder exists by now, so a log inside it can be opened even on a first run.
    log_file.open(*o.log_file, std::ios::trunc);
    if (!log_file) {
      err << "fascicolo-ar: cannot write the log file '" << *o.log_file << "'\n";
      return 2;
    }
  }
  // A run killed while it wrote leaves its new files unrenamed; they are of no use now.
  eng::remove_stale_parts(o.out);
  if (o.frames) eng::remove_stale_parts(*o.frames);
  eng::World world(eng::WorldOptions{o.dt, o.seed});
  set_up_platform(world, o);
  // The renderer comes before the devices because install_devices is given the backend it returns.
  eng::RenderBackend* gl = install_renderer(world, o, err);
  const bool camera = install_devices(world, o, loader.folder().assets, gl, err);
  int frame_failures = 0;
  write_frames(world, o, err, frame_failures);
  Pictures pictures(world);
  world.scenes().set_build_list(build);
  world.scenes().set_builder(loader.builder());
  // A session shows its trace unless told not to; the tour, only a summary at the end.
  const bool on_screen = o.verbose || (o.session && !o.quiet);
  TraceOutput trace(log_file.is_open() ? &log_file : nullptr, on_screen ? &out : nullptr);
  world.log().set_sink([&](const eng::Log::Line& line) {
    if (trace.stream()) *trace.stream() << "    | " << level_text(line.level) << line.text << "\n";
  });
  SessionOutput output{trace.stream(), &out, o.out, nullptr};
  std::vector<std::string> captions;
  // The captions are kept beside the pictures for the tour's summary. Both are captured by
  // reference, so they have to outlive the session.
  output.picture = [&](const std::string& caption) {
    pictures.take(caption);
    captions.push_back(caption);
  };
  Session session(world, output);
  const auto started = std::chrono::steady_clock::now();
  try {
    session.run(commands);
  } catch (const CheckFailure& e) {
    // Flushed first, so that the message comes after the output that led to it when both go to one
    // terminal.
    out.flush();
    err << "fascicolo-ar: " << e.what() << "\n";
    if (trace.stream()) trace.stream()->flush();
    // Called for its message only, as the status is 1 either way. No contact sheet, summary or
    // window follows a failed check.
    log_written(log_file, o, err);
    return 1;
  }
  const fs::path sheet = fs::path(o.out) / "contact-sheet.png";
  const bool sheet_written = pictures.write(sheet.string(), err);
  if (!o.session && !o.window && !o.quiet) {
    // Filled by position, so the order has to match the fields of TourReport. The sheet counts
    // only if this run took pictures, since one from an earlier run may still lie in the folder.
    TourReport report{captions,
                      commands.size(),
                      checks_in(commands),
                      world.time(),
                      seconds_since(started),
                      o.out,
                      world.platform().files().written(),
                      !captions.empty() && eng::is_file(sheet),
                      o.log_file};
    print_tour_summary(out, report);
  }
  const int status = o.window ? open_window(world, loader, camera, err) : 0;
  if (trace.stream()) trace.stream()->flush();
  // Both calls are made before their results are combined; inside the && below, an unwritten
  // picture would suppress the message about the log.
  const bool written = all_written(world, frame_failures, sheet_written, err);
  const bool logged = log_written(log_file, o, err);
  // A status from the window wins: 2 stays 2 even when a file failed as well.
  return status ? status : (written && logged ? 0 : 1);
}

}  // namespace

int run_program(const std::vector<std::string>& args, const fs::path& executable, std::ostream& out,
                std::ostream& err) {
  ProgramOptions o;
  try {
    o = parse_options(args);
  } catch (const UsageError& e) {
    err << "fascicolo-ar: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (o.help) {
    out << kHelp;
    return 0;
  }
  register_all_types();
  SceneLoader loader(SceneFolder(o.scenes ? fs::path(*o.scenes) : default_scenes_dir(executable)));
  std::vector<std::string> build;
  try {
    build = read_build_list(loader.folder());
    // Scenes the script never starts are checked too, so a broken one shows now and not in some
    // later run.
    for (auto& name : build) loader.check(name);
  } catch (const SceneError& e) {
    err << "fascicolo-ar: " << e.what() << "\n";
    return 2;
  }
  Scripted script = read_commands(o, loader.folder(), err);
  if (script.status) return script.status;
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(o.out, ec);
  if (ec || !eng::is_folder(o.out)) {
    err << "fascicolo-ar: cannot make the output folder '" << o.out << "'\n";
    return 2;
  }
  return play(o, loader, build, script.commands, out, err);
}

}  // namespace fa

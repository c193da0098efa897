/*
 * Tells software OpenGL from hardware OpenGL by the renderer string of a throwaway context. The
 * string is read in this process, or in a forked child that sends it back through a pipe, and
 * ChooseRenderer then matches it against the names of software rasterisers.
 */
#include "engine/gfx/renderer_choice.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace engine::gfx {

RendererChoice ChooseRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A match anywhere counts, so "Mesa llvmpipe" gives Software; a string with none of these, the
  // empty one included, gives Accelerated.
  for (const char* software : {"llvmpipe", "softpipe", "swrast"})
    if (lower.find(software) != std::string::npos) return RendererChoice::Software;
  return RendererChoice::Accelerated;
}

std::string ProbeGlRenderer() {
  SDL_Window* probe = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString answers only for a current context, and the text is copied before the context it
    // came from is deleted.
    if (get && SDL_GL_MakeCurrent(probe, context) == 0)
      if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

std::string ProbeGlRendererApart() {
  int out[2];
  if (SDL_WasInit(SDL_INIT_VIDEO) || pipe(out) != 0) return ProbeGlRenderer();
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = ProbeGlRenderer();
    if (!name.empty() && write(out[1], name.data(), name.size()) < 0) name.clear();
    _exit(0);  // nothing of the parent's is torn down here
  }
  // read reports the end only once every write end is closed, so with this one open the loop below
  // would wait forever.
  close(out[1]);
  if (child < 0) {
    close(out[0]);
    return ProbeGlRenderer();
  }
  std::string name;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0 && name.size() < 4096;)
    name.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return name;
}

}  // namespace engine::gfx

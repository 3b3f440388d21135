// A real SDL window. With a GPU, frames are drawn into a target texture and copied to the window;
// without one, into a surface the software renderer draws on, blitted to the window's surface.
// Either way a capture reads the finished frame after it was presented. The frame keeps the
// aspect the window opened with: full screen or maximised, it is letterboxed in black bars.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/backend.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "sdl_backend.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A long stall (a debugger, a dragged window) must not fling the game forward.
constexpr double kLongestFrame = 0.1;

class WindowBackend final : public SdlRendererBackend {
  public:
    // canvas: null with an accelerated renderer; the software renderer's surface otherwise.
    WindowBackend(SdlPtr<SDL_Window> window, SdlPtr<SDL_Surface> canvas,
                  SdlPtr<SDL_Renderer> renderer, const std::string& assetDir,
                  SdlRenderer::Early early)
        : window_(std::move(window)),
          canvas_(std::move(canvas)),
          sdl_(std::move(renderer)),
          renderer_(std::make_unique<SdlRenderer>(sdl_.get(), assetDir, canvas_.get())) {
        renderer_->adoptEarly(std::move(early));
        if (canvas_) SDL_SetSurfaceBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 255);
        SDL_GetWindowSize(window_.get(), &lastW_, &lastH_);
        aspect_ = static_cast<double>(lastW_) / std::max(1, lastH_);
        lastFrame_ = nextDue_ = Clock::now();
    }
    ~WindowBackend() override {
        if (busy_) SDL_SetCursor(SDL_GetDefaultCursor());
        if (waitCursor_) SDL_FreeCursor(waitCursor_);
        target_.reset();
        renderer_.reset();
        sdl_.reset();
        canvas_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    [[nodiscard]] int pixelWidth() const override { return frameRect().w; }
    [[nodiscard]] int pixelHeight() const override { return frameRect().h; }
    [[nodiscard]] bool isHeadless() const override { return false; }

    double waitNextFrame(double frameInterval) override {
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, frameInterval)));
        if (Clock::now() < nextDue_) std::this_thread::sleep_until(nextDue_);
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        // Due times step by whole intervals, so oversleeping does not slow the game down; after
        // a stall the schedule starts afresh instead of racing to catch up.
        nextDue_ += interval;
        if (nextDue_ < now) nextDue_ = now + interval;
        return std::clamp(elapsed, 0.0, kLongestFrame);
    }

    PlatformEvents pollEvents() override {
        PlatformEvents out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, out);
        return out;
    }

    void keepNextFrame() override { keepNext_ = true; }

    void beginFrame() override {
        if (canvas_) {
            renderer_->beginFrame(canvas_->w, canvas_->h);
            return;
        }
        const SDL_Rect frame = frameRect();
        const int w = frame.w, h = frame.h;
        // Only a frame to be read after it is presented goes through a texture of its own: the
        // window's buffer is undefined after a present, and a frame-sized texture is not free.
        // Others are drawn straight into the window's frame.
        kept_ = std::exchange(keepNext_, false);
        if (!kept_) target_.reset();
        if (kept_ && (!target_ || targetW_ != w || targetH_ != h)) {
            target_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, w, h));
            targetW_ = w;
            targetH_ = h;
            if (!target_) log("Window: no frame texture (%s); drawing directly", SDL_GetError());
        }
        SDL_SetRenderTarget(sdl_.get(), kept_ ? target_.get() : nullptr);
        SDL_RenderSetViewport(sdl_.get(), kept_ && target_ ? nullptr : &frame);
        renderer_->beginFrame(w, h);
    }

    void endFrame() override {
        renderer_->endFrame();
        if (canvas_) {
            SDL_RenderFlush(sdl_.get());
            // The canvas keeps the size the window opened with; a resized window gets it scaled.
            if (SDL_Surface* screen = SDL_GetWindowSurface(window_.get())) {
                SDL_Rect into = fitted(screen->w, screen->h);
                SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
                SDL_BlitScaled(canvas_.get(), nullptr, screen, &into);
                SDL_UpdateWindowSurface(window_.get());
            }
            return;
        }
        if (kept_ && target_) {
            SDL_SetRenderTarget(sdl_.get(), nullptr);
            SDL_RenderSetClipRect(sdl_.get(), nullptr);
            const SDL_Rect frame = frameRect();
            SDL_RenderClear(sdl_.get());
            SDL_RenderCopy(sdl_.get(), target_.get(), nullptr, &frame);
        }
        SDL_RenderPresent(sdl_.get());
    }

    bool saveFrame(const std::string& path) override {
        if (canvas_) {
            SDL_RenderFlush(sdl_.get());
            return writePng(canvas_.get(), path);
        }
        SDL_Texture* const previous = SDL_GetRenderTarget(sdl_.get());
        const bool fromTarget = kept_ && target_;
        if (fromTarget) SDL_SetRenderTarget(sdl_.get(), target_.get());
        int w = targetW_, h = targetH_;
        if (!fromTarget) SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
        SdlPtr<SDL_Surface> shot(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        const bool read =
            shot && SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         shot->pixels, shot->pitch) == 0;
        SDL_SetRenderTarget(sdl_.get(), previous);
        if (!read) {
            log("Screenshot %s: the frame cannot be read (%s)", path.c_str(), SDL_GetError());
            return false;
        }
        return writePng(shot.get(), path);
    }

    void setTextInput(bool on) override {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    void showMessage(Notice kind, const std::string& title, const std::string& text) override {
        const Uint32 flags = kind == Notice::Error     ? SDL_MESSAGEBOX_ERROR
                             : kind == Notice::Warning ? SDL_MESSAGEBOX_WARNING
                                                       : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), window_.get()) != 0)
            log("Window: cannot show a message box (%s): %s", SDL_GetError(), text.c_str());
    }

    bool askYesNo(const std::string& title, const std::string& question) override {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        };
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.window = window_.get();
        data.title = title.c_str();
        data.message = question.c_str();
        data.numbuttons = 2;
        data.buttons = buttons;
        int chosen = 0;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) {
            log("Window: cannot ask \"%s\" (%s); taken as no", question.c_str(), SDL_GetError());
            return false;
        }
        return chosen == 1;
    }

    void setBusy(bool on, const std::string& note) override {
        if (on == busy_) return;
        busy_ = on;
        if (on) {
            if (!waitCursor_) waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
            if (waitCursor_) SDL_SetCursor(waitCursor_);
            title_ = SDL_GetWindowTitle(window_.get());
            SDL_SetWindowTitle(window_.get(), (title_ + " - " + note).c_str());
        } else {
            SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_SetWindowTitle(window_.get(), title_.c_str());
        }
    }

    void requestQuit() override {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

  protected:
    [[nodiscard]] SdlRenderer& renderer() const override { return *renderer_; }

  private:
    // The largest rectangle of the window's first aspect centred in w x h.
    [[nodiscard]] SDL_Rect fitted(int w, int h) const {
        w = std::max(1, w);
        h = std::max(1, h);
        int fw = w, fh = static_cast<int>(std::lround(w / aspect_));
        if (fh > h) {
            fh = h;
            fw = std::max(1, static_cast<int>(std::lround(h * aspect_)));
        }
        return {(w - fw) / 2, (h - fh) / 2, fw, std::max(1, fh)};
    }

    // Where the frame goes, in output pixels; a software canvas keeps its own size.
    [[nodiscard]] SDL_Rect frameRect() const {
        if (canvas_) return {0, 0, canvas_->w, canvas_->h};
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
        return fitted(w, h);
    }

    // A point of the window (in window units, which HiDPI output pixels may outnumber) to design
    // units; points on the bars fall outside the design space.
    [[nodiscard]] Vec2 toDesign(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        const SDL_Rect f = fitted(w, h);
        return {static_cast<float>(x - f.x) * kDesignWidth / static_cast<float>(f.w),
                kDesignHeight - static_cast<float>(y - f.y) * kDesignHeight /
                                    static_cast<float>(f.h)};
    }

    void toggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        cancelTouch();
        if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log("Window: cannot %s full screen (%s)", full ? "leave" : "enter", SDL_GetError());
            return;
        }
        // Without a window manager nobody gives the window its old size back.
        if (full) SDL_SetWindowSize(window_.get(), lastW_, lastH_);
    }

    void touch(TouchPhase phase, Vec2 at) {
        if (phase == TouchPhase::Began) touch_ = Touch{0, at, at, at};
        touch_.previous = touch_.location;
        touch_.location = at;
        director().postTouches(phase, {touch_});
    }

    void cancelTouch() {
        if (!pressed_) return;
        pressed_ = false;
        touch(TouchPhase::Cancelled, touch_.location);
    }

    // Window managers honour a fixed aspect unevenly; follow the side the user dragged.
    // The size is read now, not taken from the event: one queued before leaving full screen
    // still carries the screen's size.
    void keepAspect() {
        // Full screen and maximised take the size they are given; the frame is letterboxed.
        if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        if (w <= 0 || h <= 0 || (w == lastW_ && h == lastH_)) return;
        const bool widthLed = std::abs(w - lastW_) * lastH_ >= std::abs(h - lastH_) * lastW_;
        int nw = w, nh = h;
        if (widthLed) {
            nh = static_cast<int>(std::lround(w / aspect_));
        } else {
            nw = static_cast<int>(std::lround(h * aspect_));
        }
        lastW_ = nw;
        lastH_ = nh;
        if (std::abs(nw - w) > 1 || std::abs(nh - h) > 1) SDL_SetWindowSize(window_.get(), nw, nh);
    }

    void handle(const SDL_Event& e, PlatformEvents& out) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.quit = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        cancelTouch();
                        if (!minimised_) out.background = true;
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimised_) out.foreground = true;
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        keepAspect();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!minimised_) out.background = true;
                minimised_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimised_) out.foreground = true;
                minimised_ = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                    pressed_ = true;
                    touch(TouchPhase::Began, toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed_) touch(TouchPhase::Moved, toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                    pressed_ = false;
                    touch(TouchPhase::Ended, toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                    toggleFullScreen();
                } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    director().postBackspace();
                } else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                           e.key.repeat == 0) {
                    director().postReturn();
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    director().postKeyRelease(kKeyBack);
                }
                break;
            case SDL_TEXTINPUT:
                director().postText(e.text.text);
                break;
            default:
                break;
        }
    }

    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Surface> canvas_;
    SdlPtr<SDL_Renderer> sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlPtr<SDL_Texture> target_;  // while the last frame drawn is one kept
    int targetW_ = 0, targetH_ = 0;
    bool keepNext_ = false, kept_ = false;
    int lastW_ = 0, lastH_ = 0;
    double aspect_ = 9.0 / 16.0;
    Clock::time_point lastFrame_, nextDue_;
    Touch touch_;
    bool pressed_ = false, minimised_ = false;
    bool busy_ = false;
    std::string title_;  // while busy: the title to put back
    SDL_Cursor* waitCursor_ = nullptr;
};

// Shrinks w x h, keeping its aspect, until it fits inside the usable part of the screen.
void fitToScreen(int& w, int& h, bool asTallAsFits) {
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // Leave room for the title bar, which the usable bounds do not count.
    const int maxH = std::max(1, usable.h - 48), maxW = std::max(1, usable.w);
    const double aspect = static_cast<double>(w) / h;
    if (asTallAsFits || h > maxH) {
        h = maxH;
        w = static_cast<int>(std::lround(h * aspect));
    }
    if (w > maxW) {
        w = maxW;
        h = static_cast<int>(std::lround(w / aspect));
    }
}

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const BackendConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: no video (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is the one touch; no doubles
    const BackendConfig defaults;
    int w = config.width > 0 ? config.width : defaults.width;
    int h = config.height > 0 ? config.height : defaults.height;
    fitToScreen(w, h, w == defaults.width && h == defaults.height);

    const SurfaceAttributes& surface = config.surface;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, surface.multisample > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, surface.multisample);

    const Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SdlPtr<SDL_Window> window(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window) {
        log("Window: cannot open a %dx%d window (%s)", w, h, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!config.icon.empty()) {
        const std::string path = config.assetDir + "/" + config.icon;
        if (SdlPtr<SDL_Surface> icon(IMG_Load(path.c_str())); icon) {
            SDL_SetWindowIcon(window.get(), icon.get());
        } else {
            log("Window: no icon %s (%s)", path.c_str(), IMG_GetError());
        }
    }
    // The renderer takes a while to start; the first pictures are decoded meanwhile.
    SdlRenderer::Early early = SdlRenderer::prepareEarly(config.assetDir, config.firstPictures, w, h);
    SdlPtr<SDL_Renderer> renderer(SDL_CreateRenderer(
        window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    SdlPtr<SDL_Surface> canvas;
    SDL_RendererInfo found;
    if (renderer && SDL_GetRendererInfo(renderer.get(), &found) == 0 &&
        (found.flags & SDL_RENDERER_SOFTWARE)) {
        renderer.reset();  // SDL_RENDER_DRIVER=software: draw on our own canvas instead
        SDL_SetError("the software renderer was asked for");
    }
    if (!renderer) {
        log("Window: no accelerated renderer (%s); drawing in software", SDL_GetError());
        int cw = 0, ch = 0;
        SDL_GetWindowSize(window.get(), &cw, &ch);
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, cw), std::max(1, ch), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
        if (canvas) renderer.reset(SDL_CreateSoftwareRenderer(canvas.get()));
    }
    if (!renderer) {
        log("Window: no renderer (%s)", SDL_GetError());
        canvas.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
        log("Window: %dx%d, renderer %s", w, h, info.name);
    }
    return std::make_unique<WindowBackend>(std::move(window), std::move(canvas),
                                           std::move(renderer), config.assetDir, std::move(early));
}

}  // namespace engine

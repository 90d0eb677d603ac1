// Replays drawing scripts (one API call per line) onto an off-screen bitmap. Used by
// the gdiplay tool and by the raster tests, which are tables of such scripts.
// The format is described by HelpText().
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace gdiplay {

class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Runs every line; stops at the first bad line with "line N: what" in *error.
    bool Run(const std::string& script, std::string* error);

    gdi::Surface* Surface() const;   // the canvas
    HDC Dc() const { return dc_; }

private:
    bool Line(const std::string& line, std::string* error);
    void NewCanvas(int w, int h, COLORREF fill);

    HDC screen_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ defaultBitmap_ = nullptr;
    struct Var {
        HGDIOBJ h = nullptr;
        bool dc = false;
    };
    std::map<std::string, Var> vars_;
    int unnamed_ = 0;   // the last automatic $N name given
};

std::string HelpText();

}  // namespace gdiplay

// Helpers for raster tests: run a drawing script and read the canvas back as an ASCII
// grid, one character per pixel.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/gdi_script.h"

namespace rastertest {

// Characters for colours; anything not listed shows as '?'.
inline const std::map<COLORREF, char>& DefaultLegend()
{
    static const std::map<COLORREF, char> m{
        {RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'},       {RGB(255, 0, 0), 'r'},
        {RGB(0, 255, 0), 'g'},     {RGB(0, 0, 255), 'b'},     {RGB(255, 255, 0), 'y'},
        {RGB(0, 255, 255), 'c'},   {RGB(255, 0, 255), 'm'},   {RGB(128, 128, 128), 'o'},
        {RGB(192, 192, 192), 's'},
    };
    return m;
}

// The surface pixels as they are (no viewport, no clip).
inline std::string Read(const gdi::Surface& s, int w, int h,
                        const std::map<COLORREF, char>& legend = DefaultLegend())
{
    std::string out;
    for (int y = 0; y < h && y < s.height; ++y) {
        for (int x = 0; x < w && x < s.width; ++x) {
            auto it = legend.find(gdi::ColorFromPixel(s.Row(y)[x] & 0xFFFFFFu));
            out += it == legend.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}

// Runs script on a w x h white canvas and returns its pixels as a grid.
inline std::string Render(const std::string& script, int w, int h,
                          const std::map<COLORREF, char>& legend = DefaultLegend())
{
    gdiplay::Player p;
    std::string err;
    bool ok = p.Run("canvas " + std::to_string(w) + " " + std::to_string(h) + "\n" + script, &err);
    EXPECT_TRUE(ok) << err;
    return Read(*p.Surface(), w, h, legend);
}

// Grids are written one row per line; leading spaces and blank lines are ignored.
inline std::string Grid(const std::string& text)
{
    std::string out, row;
    bool lead = true;
    for (char c : text) {
        if (c == '\n') {
            if (!row.empty())
                out += row + '\n';
            row.clear();
            lead = true;
        } else if (c == ' ' && lead) {
            continue;
        } else {
            lead = false;
            row += c;
        }
    }
    if (!row.empty())
        out += row + '\n';
    return out;
}

}  // namespace rastertest

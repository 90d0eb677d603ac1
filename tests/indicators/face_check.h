// Checks for components that keep their painted face between paints: after a paint,
// each change must show the same pixels as a new component that had the change before
// its first paint, so a face kept too long fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "indicators/cell_masks.h"
#include "testing/user_driver.h"

namespace facecheck {

template <class T>
struct Change {
    const char* name;
    // Applied to the component, or to the form it sits on (colour, font).
    std::function<void(vcl::TForm& form, T& control)> apply;
};

class FaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        driver.reset();
        user::Shutdown();
    }

    // What the control shows, row by row, once everything pending is painted.
    std::vector<std::uint32_t> Shown(vcl::TControl& c)
    {
        vcl::Application->ProcessMessages();
        std::vector<std::uint32_t> px;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                const POINT p = c.ClientToScreen(POINT{x, y});
                px.push_back(driver->ScreenPixel(p.x, p.y));
            }
        return px;
    }

    // For every change: painted, changed and painted again equals changed and then
    // painted for the first time (on a form shown but not painted yet); and the change
    // shows (the case is not idle).
    template <class T>
    void ExpectNoStaleFace(const std::vector<Change<T>>& changes,
                           const std::function<void(T&)>& setup = {})
    {
        for (const Change<T>& change : changes) {
            auto place = [&](vcl::TForm*& form) {
                form = new vcl::TForm(vcl::Application);
                form->SetBounds(40, 40, 360, 300);
                form->Color = clGray;
                T* c = new T(form);
                c->Parent = form;
                c->SetBounds(10, 10, c->Width, c->Height);
                if (setup)
                    setup(*c);
                return c;
            };
            // A shown form focuses its first control: the component starts without
            // the focus, so focusing it is a change.
            auto show = [](vcl::TForm* form) {
                form->Show();
                form->ActiveControl = nullptr;
                ::SetFocus(form->Handle);
            };
            vcl::TForm* used = nullptr;
            T* a = place(used);
            show(used);
            const std::vector<std::uint32_t> before = Shown(*a);
            change.apply(*used, *a);
            const std::vector<std::uint32_t> after = Shown(*a);
            const int w = a->Width;
            delete used;

            vcl::TForm* fresh = nullptr;
            T* b = place(fresh);
            show(fresh);   // shown, not painted yet
            change.apply(*fresh, *b);
            const std::vector<std::uint32_t> first = Shown(*b);
            delete fresh;

            EXPECT_NE(before, after) << change.name << ": the change does not show";
            EXPECT_TRUE(after == first) << change.name << ": the face painted before the change is shown"
                                        << FirstDifference(after, first, w);
        }
    }

    static std::string FirstDifference(const std::vector<std::uint32_t>& a,
                                       const std::vector<std::uint32_t>& b, int w)
    {
        if (a.size() != b.size())
            return " (sizes differ)";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return " (first at " + std::to_string(int(i) % w) + "," + std::to_string(int(i) / w) + ")";
        return {};
    }

    std::unique_ptr<user::HeadlessDriver> driver;
};

// The masks of a cell drawn by draw(canvas, lit, unlit) fill exactly the pixels that
// draw paints itself, over a background of stripes that must show where it paints nothing.
inline ::testing::AssertionResult MasksMatchDrawing(int W, int H, const TCellMasks::DrawFn& draw,
                                                    TColor lit, TColor unlit)
{
    auto striped = [&] {
        auto b = std::make_unique<vcl::TBitmap>();
        b->SetSize(W, H);
        for (int y = 0; y < H; ++y) {
            b->Canvas->Brush->Color = TColor(0x203040 + 0x050301 * (y % 7));
            b->Canvas->FillRect(vcl::TRect{0, y, W, y + 1});
        }
        return b;
    };
    auto viaMasks = striped(), drawn = striped();
    TCellMasks(W, H, draw).Paint(viaMasks->Canvas, lit, unlit);
    draw(drawn->Canvas, lit, unlit);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (TColor(viaMasks->Canvas->Pixels[x][y]) != TColor(drawn->Canvas->Pixels[x][y]))
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

}  // namespace facecheck

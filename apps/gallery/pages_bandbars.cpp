// The spectrum on the instruments page: a live LED display moved by a timer, a plain
// one with caps over a wider range, and the falling ramp of the designer.
#include <cmath>
#include <memory>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/bandbars.h"

using namespace vcl;

namespace {

TvnSpectrum* AddSpectrum(TPanel* page, int x, int y, int w, int h)
{
    auto* spectrum = new TvnSpectrum(page->Owner);
    spectrum->Parent = page;
    spectrum->SetBounds(x, y, w, h);
    return spectrum;
}

// Two travelling waves over the channels, in percent.
int Wave(int channel, int tick)
{
    const double a = std::sin(channel * 0.31 + tick * 0.12);
    const double b = std::sin(channel * 0.07 - tick * 0.05);
    return int(std::lround(50 + 30 * a + 18 * b));
}

}  // namespace

void BuildSpectrumSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnSpectrum",
                   "Up to 100 channel bars with caps, gaps and LED rows.");

    TvnSpectrum* live = AddSpectrum(page, x, y, 340, 120);
    live->NumberOfChannels = 40;

    const int row2 = y + 126;
    TvnSpectrum* plain = AddSpectrum(page, x, row2, 165, 100);
    plain->NumberOfChannels = 12;
    plain->UseLed = false;
    plain->TopSize = 4;
    plain->Min = -60;
    plain->Max = 60;
    plain->BarColor = TColor(clAqua);
    plain->TopColor = TColor(clRed);
    plain->FaceColor = TColor(clNavy);

    TvnSpectrum* ramp = AddSpectrum(page, x + 175, row2, 165, 100);
    ramp->NumberOfChannels = 100;
    ramp->UseSep = false;
    ramp->BarColor = TColor(clYellow);
    ramp->TopColor = TColor(clRed);
    ramp->BarOffColor = TColor(0x202020);
    const auto values = std::make_unique<int[]>(kSpectrumChannels);
    for (int i = 0; i < kSpectrumChannels; ++i)
        values[std::size_t(i)] = 100 - i;
    ramp->SetAllChannel(values.get(), kSpectrumChannels);

    auto* mover = new TTimer(page->Owner);
    mover->SetInterval(60);
    auto tick = std::make_shared<int>(0);
    mover->SetOnTimer([live, plain, ramp, tick](TObject*) {
        const int t = ++*tick;
        for (int i = 0; i < live->NumberOfChannels; ++i)
            live->SetChannel(i, Wave(i, t));
        for (int i = 0; i < plain->NumberOfChannels; ++i)
            plain->SetChannel(i, Wave(i * 3, t) * 6 / 5 - 60);
        // The ramp, loaded whole, runs round one channel per tick.
        auto ramped = std::make_unique<int[]>(kSpectrumChannels);
        for (int i = 0; i < kSpectrumChannels; ++i)
            ramped[std::size_t(i)] = 100 - (i + t) % kSpectrumChannels;
        ramp->SetAllChannel(ramped.get(), kSpectrumChannels);
    });
    // The first frame shows the waves already.
    for (int i = 0; i < live->NumberOfChannels; ++i)
        live->SetChannel(i, Wave(i, 0));
    for (int i = 0; i < plain->NumberOfChannels; ++i)
        plain->SetChannel(i, Wave(i * 3, 0) * 6 / 5 - 60);
}

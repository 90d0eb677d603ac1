// Runs the registered benchmarks and prints, for each (ours, baseline) pair, the ratio
// of their CPU times measured in the same run (the median with --benchmark_repetitions).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vnbench {

class RatioRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Iteration && !medians_.count(name))
                times[name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[name] = times[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;

private:
    std::map<std::string, double> medians_;
};

inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioRecorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    for (const auto& [ours, base] : pairs) {
        auto a = rec.times.find(ours), b = rec.times.find(base);
        if (a != rec.times.end() && b != rec.times.end() && b->second > 0)
            std::printf("ratio %s / %s: %.2f\n", ours.c_str(), base.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace vnbench

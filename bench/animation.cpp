// One animation pass over 1,000 running float tweens, as a document steps its animation list,
// against a plain loop that computes the same eased values.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vexo/style/animation/animated_float.h"
#include "vexo/style/animation/easing.h"

namespace {

constexpr int kTweens = 1000;
constexpr int32_t kStepTime = 15;
// Long enough that no tween finishes while the benchmark runs.
constexpr int32_t kAllTime = 1'000'000'000;

vexo::TCSSTiming AnimationBenchTiming(int i) {
  return static_cast<vexo::TCSSTiming>(i % 5);
}

void BM_TweenPass(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<std::unique_ptr<vexo::TAbstractAnimation>> animations;
  for (int i = 0; i < kTweens; ++i) {
    auto tween = std::make_unique<vexo::TAnimatedFloat>();
    tween->Timing = AnimationBenchTiming(i);
    tween->Start(0, static_cast<float>(i + 1), kAllTime, 0, &values[i]);
    animations.push_back(std::move(tween));
  }
  for (auto _ : state) {
    bool changed = false;
    for (const auto& animation : animations) {
      if (animation->NextStep(kStepTime)) changed = true;
    }
    benchmark::DoNotOptimize(changed);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPass);

void BM_PlainEaseLoop(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<int32_t> elapsed(kTweens);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      elapsed[i] += kStepTime;
      const float position = static_cast<float>(static_cast<double>(elapsed[i]) / kAllTime);
      values[i] = vexo::CalcEase(0, static_cast<float>(i + 1), position * 100, AnimationBenchTiming(i));
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEaseLoop);

}  // namespace

#include "game/player/carrying/ResourceGenerator.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace {
/// How far below a whole number the count of pieces may fall and still be that number: dividing a total by its
/// chunk size in double precision lands a hair off, and counting from there would add a piece worth ~1e-15.
constexpr double kPieceCountTolerance = 1e-9;
}  // namespace

ResourceGenerator& ResourceGenerator::ResourceType(std::shared_ptr<::ResourceType> type)
{
    resourceType_ = std::move(type);
    return *this;
}

ResourceGenerator& ResourceGenerator::Resource(ResourceController* visual)
{
    resource_ = visual;
    return *this;
}

ResourceGenerator& ResourceGenerator::CreateInstance(Factory factory)
{
    factory_ = std::move(factory);
    return *this;
}

ResourceGenerator& ResourceGenerator::Parent(eng::Transform* parentOverride)
{
    parent_ = parentOverride != nullptr ? &parentOverride->GetGameObject() : nullptr;
    return *this;
}

ResourceGenerator& ResourceGenerator::From(ResourceStackController* source)
{
    from_ = source;
    return *this;
}

ResourceGenerator& ResourceGenerator::To(ResourceStackController* target)
{
    to_ = target;
    return *this;
}

ResourceGenerator& ResourceGenerator::Clip(std::string clip)
{
    audioClip_ = std::move(clip);
    return *this;
}

eng::GameObject* ResourceGenerator::Parent() const
{
    if (eng::GameObject* chosen = parent_.Get()) {
        return chosen;
    }
    return parent.Get();
}

void ResourceGenerator::Clear()
{
    resource_.Reset();
    parent_.Reset();
    from_.Reset();
    to_.Reset();
    audioClip_.clear();
    factory_ = nullptr;
}

bool ResourceGenerator::IsRunning() const
{
    return queueRunning_;
}

eng::Promise<eng::Ref<ResourceController>> ResourceGenerator::Generate(IdleFramework::CurrencyAmount amount)
{
    eng::Expects(resource_.Get() != nullptr || factory_ != nullptr ||
                     (resourceType_ != nullptr && !resourceType_->block.empty()),
                 "ResourceGenerator::Generate: a flight needs a visual, a factory or a resource kind with a block");
    auto data = std::make_shared<ResourceGeneratorAnimationData>();
    data->factory = factory_;
    data->resourceType = resourceType_;
    data->parent = Parent();
    data->from = from_;
    data->to = to_;
    data->amount = amount.Clone();
    data->resource = resource_;
    data->audioClip = audioClip_;
    // The visual flies once: flights overlap, and two tweens driving one block would end with the first landing
    // destroying it under the others (their promises never resolving, their credit lost).
    resource_.Reset();
    instances_.push_back(data);
    if (!queueRunning_) {
        // Marked before it starts: its first pass runs inside this call, and a landing there may queue again.
        queueRunning_ = true;
        queue_ = StartRoutine(RunQueue());
        if (!IsActiveAndEnabled()) {
            queueRunning_ = false;
            eng::log::Warn("[ResourceGenerator] {} is inactive; its queued flights wait for the next call",
                           GetGameObject().Name());
        }
    }
    return data->promise;
}

eng::Promise<eng::Ref<ResourceController>> ResourceGenerator::Generate(float value)
{
    return Generate(IdleFramework::CurrencyAmount(nullptr, value));
}

std::vector<double> ResourceGenerator::SplitAmount(double value) const
{
    std::vector<double> pieces;
    if (!(value > 0.0) || !std::isfinite(value)) {
        return pieces;
    }
    const unsigned n = std::max(value > minThreshold ? blocks : bellowMinThresholdBlocks, 1u);
    const double chunk = std::max(value / n, static_cast<double>(minValue));
    // Whole chunks, then what remains as the last piece: the same pieces as taking chunks off until nothing is
    // left, without the rounding residue becoming a piece of its own.
    const double exact = value / chunk;
    const auto count =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(exact * (1.0 - kPieceCountTolerance))));
    pieces.assign(count - 1, chunk);
    pieces.push_back(value - chunk * static_cast<double>(count - 1));
    return pieces;
}

void ResourceGenerator::Generate(IdleFramework::CurrencyAmount& total,
                                 std::function<void(ResourceController&)> thenEach)
{
    const std::vector<double> pieces = SplitAmount(total.Value());
    if (pieces.empty()) {
        return;
    }
    // Consumed whole before any flight starts: a caller may hand over the amount of the very block that flies
    // first, and that flight gives the block its piece.
    IdleFramework::CurrencyAmount working(total.GetCurrencyData());
    total.SetValue(0.0);
    for (double piece : pieces) {
        working.SetValue(piece);
        Generate(working).Then([thenEach](const eng::Ref<ResourceController>& visual) {
            if (ResourceController* landed = visual.Get(); landed != nullptr && thenEach) {
                thenEach(*landed);
            }
        });
    }
}

void ResourceGenerator::Animate(const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    if (animation == nullptr) {
        eng::log::Warn("[ResourceGenerator] {} has no animation; the flight lands at once", GetGameObject().Name());
        data->promise.Resolve(data->resource);
        return;
    }
    animation->Animate(*this, data).Then([data] { data->promise.Resolve(data->resource); });
}

eng::Routine ResourceGenerator::RunQueue()
{
    while (true) {
        if (instances_.empty()) {
            queueRunning_ = false;
            queue_ = {};
            co_return;
        }
        std::shared_ptr<ResourceGeneratorAnimationData> next = instances_.front();
        instances_.pop_front();
        Animate(next);
        if (interval > 0.0f) {
            co_await eng::WaitSeconds(interval);
        }
    }
}

void ResourceGenerator::OnDisable()
{
    // Its routine has been stopped; the next call starts a new one for whatever is still queued.
    queueRunning_ = false;
    queue_ = {};
}

// The progress loader: loads a scene in the background with its activation held, showing a progress
// that never runs ahead of the load and climbs at most 1.0 a second, and lets the scene in once the
// shown progress reaches 0.9 (where a held load waits).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/slider.h"

#include <memory>

namespace app {

class LoadingScript : public engine::Component {
    HX_COMPONENT(LoadingScript)
  public:
    static constexpr float kReleaseAt = 0.9f;
    static engine::Ref<LoadingScript> Instance;

    engine::Ref<engine::ui::Slider> progressSlider;

    void visit(engine::FieldVisitor& v) override { v.field("progressSlider", progressSlider); }
    void awake() override;

    // Starts the loading routine for that build index.
    void LoadScene(int index);
    // The background load in progress, if any.
    const std::shared_ptr<engine::SceneLoad>& load() const { return load_; }
    float shownProgress() const { return shown_; }

  private:
    engine::Routine LoadAsynchronously(int index);
    void show(float value);

    std::shared_ptr<engine::SceneLoad> load_;
    float shown_ = 0;
};

} // namespace app

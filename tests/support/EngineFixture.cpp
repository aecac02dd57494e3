#include "support/EngineFixture.h"

#include "engine/Frame.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/net/WebRequest.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenEngine.h"

namespace testing_support {

void ResetEngine() {
    engine::Net::Shutdown();
    engine::TaskScheduler::Clear();
    engine::TweenEngine::Clear();
    engine::GameObject::DestroyAll();
    engine::Display::ReleaseSharedResources();
    // A closed display keeps the size last asked for, which cameras and the interface read as the screen's: a test
    // that opened a small one would hand it on to every later test in the process.
    if (!engine::Display::IsOpen()) {
        const engine::DisplayOptions standard;
        engine::Display::SetWindowSize(standard.width, standard.height);
    }
    engine::Object::FreePending();
    engine::AudioDevice::Close();
    engine::AudioListener::Reset();
    engine::Physics2D::ResetSettings();
    engine::Physics3D::Shutdown();
    engine::Time::Reset();
    engine::Frame::Reset();
}

void EngineFixture::SetUp() {
    ResetEngine();
}

void EngineFixture::TearDown() {
    ResetEngine();
    EXPECT_EQ(engine::Object::LiveCount(), 0u) << "objects outlived the test";
}

void EngineFixture::StepFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Frame::Run(engine::Time::cFixedDelta);
}

void EngineFixture::StepSeconds(double seconds) {
    engine::Frame::Run(seconds);
}

}  // namespace testing_support

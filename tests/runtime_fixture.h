// RuntimeFixture: runtime services replaced by recorders, fresh default instances and state.
#pragma once

#include "trick/module1.h"

#include "runtime/default_instance.h"
#include "runtime/form.h"
#include "runtime/runtime_error.h"
#include "runtime/services.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RuntimeFixture : public ::testing::Test
{
protected:
    RuntimeFixture()
    {
        runtime::Services &s = runtime::services();
        s.formatTime = [this](runtime::TimeOfDay) { return timeText; };
        s.beep = [this] { calls.push_back("beep"); };
        s.end = [this](int status) { calls.push_back("end " + std::to_string(status)); };
        s.reportError = [this](const runtime::RuntimeError &error) {
            calls.push_back("error");
            errors.push_back(error.what());
        };
        Module1::TimeDigitText.clear();
        Module1::CardSetIndex = 0;
    }

    ~RuntimeFixture() override
    {
        runtime::releaseDefaultInstances();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Which images of `form` are set visible, by number.
    static std::vector<int> visibleImages(runtime::Form &form, int imageCount)
    {
        std::vector<int> visible;
        for (int n = 1; n <= imageCount; ++n)
            if (form.image(n).visible())
                visible.push_back(n);
        return visible;
    }

    runtime::ScopedServices saved; // first member: restores the services after everything else
    runtime::Text timeText = U"8:45:37 AM";
    std::vector<std::string> calls;  ///< beep, end, error: in the order they happened
    std::vector<std::string> errors; ///< messages of reported run-time errors
};

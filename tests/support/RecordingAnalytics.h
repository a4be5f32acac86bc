/*
 * Turns analytics calls into lines of text, so that a test can compare events from several
 * services in one ordered list. The list belongs to the caller and must outlive the recorder.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsProvider.h"

// An analytics service that writes what it is sent into a shared list: "service:event", with
// "(name=value,...)" after it when the event carries parameters.
class RecordingAnalytics : public stage::AnalyticsProvider {
public:
    RecordingAnalytics(std::string service, std::vector<std::string>& sent, int status)
        : service_(std::move(service)), sent_(sent), status_(status) {}

    void Initialise(const stage::AnalyticsStart& start, std::function<void(int)> done) override {
        start_ = start;
        // Only status 0 counts as started. The callback runs before this call returns, with the
        // ready flag already set.
        ready_ = status_ == 0;
        if (done) {
            done(status_);
        }
    }
    bool IsInitialised() const override { return ready_; }
    void LogEvent(const std::string& name, const stage::AnalyticsParameters& parameters) override {
        std::string line = service_ + ":" + name;
        // The first parameter opens the bracket and later ones add a comma: service "s", event
        // "win" and two parameters give "s:win(a=1,b=2)".
        for (size_t i = 0; i < parameters.size(); ++i) {
            line += (i == 0 ? "(" : ",") + parameters[i].name + "=" + parameters[i].value;
        }
        sent_.push_back(parameters.empty() ? line : line + ")");
    }

    stage::AnalyticsStart start_;

private:
    std::string service_;
    std::vector<std::string>& sent_;
    int status_;
    bool ready_ = false;
};

// Passes the revenue of each ad impression to the analytics service and the attribution service.
#include "services/IronAdRevenuePostback.h"

#include "engine/Log.h"
#include "services/FirebaseTracker.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdlib>

namespace blockhat {

namespace {

double ReadRevenue(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) {
        engine::Log::Debug(fmt::format("Cannot parse ad revenue \"{}\"; using 0", text));
        return 0.0;
    }
    return value;
}

}  // namespace

IronAdRevenuePostback::IronAdRevenuePostback(std::shared_ptr<RewardedVideoProvider> provider,
                                             std::shared_ptr<EventSink> attribution, bool sendToAnalytics,
                                             bool sendToAttribution)
    : firebase(sendToAnalytics),
      appsflyer(sendToAttribution),
      provider_(std::move(provider)),
      attribution_(std::move(attribution)) {
    // Tests the members, as the parameters have been moved from by now.
    assert(provider_ && attribution_ &&
           "the revenue postback needs the ad provider and the attribution service");
    // Subscribing comes last: a report may arrive on another thread once the listener is in place,
    // and OnImpression reads the flags and the attribution sink.
    listenerId_ = provider_->AddImpressionListener(
        [this](const std::optional<AdImpressionData>& impression) { OnImpression(impression); });
}

// The listener holds a plain pointer to this object, so it has to be removed before the members
// go.
IronAdRevenuePostback::~IronAdRevenuePostback() {
    provider_->RemoveImpressionListener(listenerId_);
}

// An absent report is dropped. One with unreadable revenue still goes out, with revenue 0.
void IronAdRevenuePostback::OnImpression(const std::optional<AdImpressionData>& impression) {
    if (!impression) return;
    const double revenue = ReadRevenue(impression->revenue);
    using Value = EventParameter::Value;
    if (firebase) {
        FirebaseTracker::LogEvent(
            "iron_inapp_ad_revenue",
            {EventParameter("ad_network", Value(impression->adNetwork)),
             EventParameter("ad_unit", Value(impression->adUnit)),
             EventParameter("instance_name", Value(impression->instanceName)),
             EventParameter("instance_id", Value(impression->instanceId)),
             EventParameter("precision", Value(impression->precision)), EventParameter("currency", "USD"),
             EventParameter("value", Value(revenue))});
    }
    if (appsflyer) {
        // Here the revenue travels as text, 0.0125 as "0.0125", under its own parameter names; the
        // analytics event above carries it as a number.
        attribution_->Record(EventRecord(EventKind::Event, "iron_inapp_ad_revenue",
                                         {EventParameter("ad_network", Value(impression->adNetwork)),
                                          EventParameter("ad_unit", Value(impression->adUnit)),
                                          EventParameter("instance_name", Value(impression->instanceName)),
                                          EventParameter("instance_id", Value(impression->instanceId)),
                                          EventParameter("precision", Value(impression->precision)),
                                          EventParameter("af_revenue", Value(fmt::format("{}", revenue))),
                                          EventParameter("af_currency", "USD")}));
    }
}

}  // namespace blockhat

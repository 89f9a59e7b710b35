// Passes the revenue of each ad impression to the analytics service and the attribution service.
#pragma once

#include "services/EventSink.h"
#include "services/RewardedVideoProvider.h"

#include <memory>
#include <optional>

namespace blockhat {

class IronAdRevenuePostback {
  public:
    // Where revenue is sent, fixed with the object.
    const bool firebase;
    const bool appsflyer;

    // Subscribes to the provider's impression reports until destroyed.
    IronAdRevenuePostback(std::shared_ptr<RewardedVideoProvider> provider,
                          std::shared_ptr<EventSink> attribution, bool sendToAnalytics,
                          bool sendToAttribution);
    ~IronAdRevenuePostback();
    IronAdRevenuePostback(const IronAdRevenuePostback&) = delete;
    IronAdRevenuePostback& operator=(const IronAdRevenuePostback&) = delete;

    // One impression report (any thread).
    void OnImpression(const std::optional<AdImpressionData>& impression);

  private:
    std::shared_ptr<RewardedVideoProvider> provider_;
    std::shared_ptr<EventSink> attribution_;
    int listenerId_ = 0;
};

}  // namespace blockhat

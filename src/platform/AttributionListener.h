#pragma once

#include <string>

namespace platform {

// What the attribution SDK reports about the install and app opens.
class AttributionListener {
  public:
    virtual ~AttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace platform

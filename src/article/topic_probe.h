// Reading a topic's data and its first hotspot without showing it: a hidden window "ForTopic"
// made once and a display bound to it for each request.
#pragma once

#include <cstdint>
#include <string>

#include "mv/compat.h"
#include "mv/compat_display.h"

namespace lexo {

struct TopicProbeRequest {
  HMVTITLE title = 0;
  HMVWW keyIndex = 0;             // where the key text is looked up
  std::int32_t address = -1;      // -1 none
  const char* context = nullptr;  // or null
  const char* key = nullptr;      // or null
  MVHGLOBAL data = nullptr;       // filled in: the topic data; the caller frees it
  int wantHotspot = 0;
  std::int32_t topicNumber = -1;  // negative: none
  MVHOTSPOTRECORD hotspot{};      // filled in when asked for and found
  MVPOINTRECORD point{};
  bool hotspotFound = false;  // the two records above hold a hotspot
  std::string hotspotText;    // its text (a command's link)
};

// The address comes from the context string, then the key text, then the explicit address,
// then the topic number, each later one winning. 1 when a topic was found.
int ProbeTopic(TopicProbeRequest& request);
// Destroys the hidden window (shutdown).
void DestroyTopicProbe();

}  // namespace lexo

// The last failure's text from the C library, converted to code page 1251.
#include "plat/error_text.h"

#include <cerrno>
#include <cstring>

#include "plat/cp1251.h"

namespace plat {

std::string LastErrorText() {
  int error = errno;
  char buffer[256];
  const char* text = ::strerror_r(error, buffer, sizeof buffer);
  return cp1251::FromUtf8(text ? text : "");
}

}  // namespace plat

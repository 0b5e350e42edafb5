#pragma once

// The outcome of an asynchronous service call (rewarded ads, cloud save and load), handed to its callback.
enum class Result { Failed = 0, Success = 1 };

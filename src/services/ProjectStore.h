#pragma once
// Filled in by the project store work.

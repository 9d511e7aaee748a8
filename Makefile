# Thin driver over CMake. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps release run test e2e-repeat bench screenshot clean format install deb

all: run

deps:
	@scripts/deps

build/release/CMakeCache.txt:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZENTRIX_TESTS=OFF -DZENTRIX_BENCH=ON $(CMAKE_FLAGS)

build/test/CMakeCache.txt:
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DZENTRIX_SANITIZE=ON $(CMAKE_FLAGS)

build/identity/CMakeCache.txt:
	cmake -S . -B build/identity -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

release: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)

# The program that 'make run' starts, with ARGS on its command line.
PROGRAM = build/release/app/zentrix
ARGS =
run: release
	./$(PROGRAM) $(ARGS)

# The programs, menu entry, icons, MIME type, manual pages and metainfo under PREFIX, staged
# under DESTDIR when it is set.
PREFIX ?= /usr/local
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# A Debian package in this folder, for 'apt install ./zentrix_*.deb'.
deb: release
	cd build/release && cpack -G DEB
	cp build/release/zentrix_*.deb .

# The tests in the sanitizer build, then the response calculation against its reference once
# more as the optimiser builds it, on the AVX kernels and on the portable ones.
IDENTITY_TESTS = test_model_identity test_model_identity_portable
test: deps build/test/CMakeCache.txt build/identity/CMakeCache.txt
	cmake --build build/test -j $(JOBS)
	cmake --build build/identity -j $(JOBS) --target $(IDENTITY_TESTS)
	cd build/test && ctest --output-on-failure -j $(JOBS)
	for t in $(IDENTITY_TESTS); do build/identity/tests/model/$$t --gtest_brief=1 || exit 1; done

# The real-window checks side by side, 30 times over: they must never flake.
e2e-repeat: deps build/test/CMakeCache.txt
	cmake --build build/test -j $(JOBS) --target test_e2e
	scripts/e2e-repeat build/test 30

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b || exit 1; done
	bench/startup.sh

clean:
	rm -rf build

# The house style of .clang-format, applied to every C++ file that git knows.
format:
	@scripts/deps clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The README's pictures, taken from the real program under Xvfb.
screenshot: deps build/test/CMakeCache.txt
	cmake --build build/test -j $(JOBS) --target test_e2e
	ZENTRIX_SCREENSHOT=$(CURDIR)/docs/screenshot.png build/test/tests/e2e/test_e2e --gtest_filter='RealWorkflow.*'
	ZENTRIX_SCREENSHOT_SCALED=$(CURDIR)/docs/screenshot-scale2.png build/test/tests/e2e/test_e2e --gtest_filter='ScaledWindow.*'
	ZENTRIX_READOUTS_SCREENSHOT=$(CURDIR)/docs/readouts.png build/test/tests/e2e/test_e2e --gtest_filter='RealReadouts.*'
	ZENTRIX_LAYOUT_SCREENSHOT=$(CURDIR)/docs/resizable.png build/test/tests/e2e/test_e2e --gtest_filter='RealLayout.*'
	ZENTRIX_LOCUS_SCREENSHOT=$(CURDIR)/docs/locus.png build/test/tests/e2e/test_e2e --gtest_filter='RealLocus.*'

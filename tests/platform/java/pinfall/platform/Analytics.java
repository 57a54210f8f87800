package pinfall.platform;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** The analytics adapter as the game calls it, recording instead of reporting. */
public final class Analytics {
    private static final List<String> calls = new ArrayList<>();
    /** When set, the service cannot be started. */
    public static boolean unreachable;

    private Analytics() {}

    public static void Start(String appId, String channel, String version, HashMap<String, Object> properties) {
        if (unreachable) throw new IllegalStateException("analytics service unreachable");
        calls.add("Start(" + appId + ", " + channel + ", " + version + ", " + properties + ")");
    }

    /** Each value with its Java type, in the map's order, as the service would read them. */
    public static void Track(String eventName, HashMap<String, Object> properties) {
        StringBuilder call = new StringBuilder("Track(").append(eventName);
        for (Map.Entry<String, Object> pair : properties.entrySet()) {
            Object value = pair.getValue();
            call.append(", ").append(pair.getKey()).append('=').append(value.getClass().getSimpleName())
                .append(':').append(value);
        }
        calls.add(call.append(')').toString());
    }

    public static String takeCalls() {
        String text = String.join(" ", calls);
        calls.clear();
        return text;
    }
}
